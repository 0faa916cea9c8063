// songgen OUTDIR [SONG_DIR]: compiles every song (*.song) of the song folder into
// OUTDIR/<name>.mid.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "song.h"
#include "source_text.h"

#ifndef SOUNDGEN_SONG_DIR
// Relative to the folder songgen is started in, unless the build defines another.
#define SOUNDGEN_SONG_DIR "assets/songs"
#endif

// Returns 2 for a wrong number of arguments, 1 when any song fails and 0 when all are written.
// Songs are handled one by one, so a failure leaves the files of earlier songs in place.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: songgen OUTDIR [SONG_DIR]\n");
    return 2;
  }
  const std::string outDir = argv[1];
  const std::string songDir = argc == 3 ? argv[2] : SOUNDGEN_SONG_DIR;
  try {
    std::filesystem::create_directories(outDir);
    std::vector<std::string> files = soundgen::ListFiles(songDir, ".song");
    if (files.empty()) soundgen::Fail(songDir, 0, "no songs (*.song) in this folder");
    std::set<std::string> names;
    for (const std::string& file : files) {
      soundgen::Song song = soundgen::ReadSong(file);
      // The name comes from the 'song' line, not the file name, so two files can clash; this stops
      // the second before it overwrites the first.
      if (!names.insert(song.name).second) soundgen::Fail(file, 0, "a second song named '" + song.name + "'");
      std::string out = (std::filesystem::path(outDir) / (song.name + ".mid")).string();
      soundgen::WriteFileAtomically(out, soundgen::EncodeMidiFile(song));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "songgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
