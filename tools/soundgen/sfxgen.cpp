// sfxgen OUTDIR [RECIPE_DIR]: synthesises every sound recipe (*.sfx) of the recipe
// folder into OUTDIR/<name>.wav.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "sound_recipe.h"
#include "sound_synth.h"
#include "source_text.h"

#ifndef SOUNDGEN_RECIPE_DIR
// This default is a relative path, so it is looked up from the folder sfxgen is started in; a
// build can define the macro to point elsewhere.
#define SOUNDGEN_RECIPE_DIR "assets/sounds"
#endif

// Exits with 2 for a wrong argument count, 1 after any exception and 0 once every recipe is
// written. The first bad recipe stops the run, and waves written before it stay in OUTDIR.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: sfxgen OUTDIR [RECIPE_DIR]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  const std::string recipeDir = argc == 3 ? argv[2] : SOUNDGEN_RECIPE_DIR;
  try {
    std::filesystem::create_directories(outDir);
    std::vector<std::string> files = soundgen::ListFiles(recipeDir, ".sfx");
    if (files.empty()) soundgen::Fail(recipeDir, 0, "no sound recipes (*.sfx) in this folder");
    std::set<std::string> names;
    for (const std::string& file : files) {
      soundgen::SoundRecipe recipe = soundgen::ReadSoundRecipe(file);
      // Checked before writing, since two recipes with one name would share an output path and the
      // later would replace the earlier.
      if (!names.insert(recipe.name).second) soundgen::Fail(file, 0, "a second recipe for '" + recipe.name + "'");
      std::string out = (std::filesystem::path(outDir) / (recipe.name + ".wav")).string();
      soundgen::WriteFileAtomically(out, soundgen::EncodeWave(soundgen::RenderSound(recipe)));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
