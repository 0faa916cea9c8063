// Finding the General MIDI soundfont the music plays with.
#if SOSHOJIN_FLUIDSYNTH
#include <fluidsynth.h>
#else
#include "platform/audio/no_synth.h"
#endif

#include <cstdlib>
#include <filesystem>

#include "platform/media/media_session.h"

namespace media {

// The variable replaces the list rather than leading it, so a wrong path there gets no fallback.
// Set but empty, it counts as unset.
std::vector<std::string> SoundfontCandidates(bool* fromEnvironment) {
  const char* chosen = std::getenv("SOSHOJIN_SOUNDFONT");
  *fromEnvironment = chosen != nullptr && chosen[0] != '\0';
  if (*fromEnvironment) return {chosen};
  std::vector<std::string> list = {"/usr/share/sounds/sf2/default-GM.sf2"};
  // The default that FluidSynth itself was built with.
  if (fluid_settings_t* settings = new_fluid_settings()) {
    char* path = nullptr;
    // The call hands over a copy that has to be released with fluid_free; push_back has made its
    // own string by then.
    if (fluid_settings_dupstr(settings, "synth.default-soundfont", &path) == FLUID_OK && path != nullptr) {
      list.push_back(path);
      fluid_free(path);
    }
    delete_fluid_settings(settings);
  }
  for (const char* p : {"/usr/share/soundfonts/default.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                        "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                        "/usr/share/sounds/sf3/default-GM.sf3"})
    list.push_back(p);
  return list;
}

// Takes the first candidate the mixer accepts. tried keeps only the latest reason, so after two
// failed loads the error names the second. Missing system files add nothing to it, and if no load
// was even attempted the general hint is given.
bool LoadAnySoundfont(Mixer& mixer, std::string* error) {
  bool fromEnvironment = false;
  std::vector<std::string> candidates = SoundfontCandidates(&fromEnvironment);
  std::string tried;
  for (const std::string& path : candidates) {
    std::error_code ec;
    // With ec, a path that cannot be examined counts as missing instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
      if (fromEnvironment) tried = "'" + path + "' (from SOSHOJIN_SOUNDFONT) does not exist";
      continue;
    }
    std::string why;
    if (mixer.LoadSoundfont(path, &why)) return true;
    tried = why + (fromEnvironment ? " (from SOSHOJIN_SOUNDFONT)" : "");
    if (fromEnvironment) break;
  }
  if (tried.empty())
    tried =
        "none found in /usr/share/sounds/sf2 or /usr/share/soundfonts; install fluid-soundfont-gm or set SOSHOJIN_SOUNDFONT";
  *error = "no General MIDI soundfont: " + tried;
  return false;
}

}  // namespace media
