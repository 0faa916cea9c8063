// The media layer's running state, shared by the device, the command entry points and the
// review renderer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#if SOSHOJIN_FLUIDSYNTH
#include "platform/audio/music_cache.h"
#endif
#include "platform/audio/song_store.h"
#include "platform/media/mci_interpreter.h"

namespace media {

struct Session {
  std::unique_ptr<Mixer> mixer;
  std::unique_ptr<Interpreter> interpreter;
#if SOSHOJIN_FLUIDSYNTH
  std::unique_ptr<MusicCache> musicCache;  // with an audio device only; goes first
#else
  std::unique_ptr<SongStore> songStore;  // the songs rendered at build time
#endif
};
Session& CurrentSession();

// Opens the command log ("" closes it).
void OpenCommandLog(const std::string& path);

// One warning line on stderr.
void Warn(const std::string& message);

// The soundfonts to try, best first: SOSHOJIN_SOUNDFONT alone when set, else the system's
// default General MIDI soundfont and its usual companions.
std::vector<std::string> SoundfontCandidates(bool* fromEnvironment);
// Loads the first candidate that works; on failure says which were tried.
bool LoadAnySoundfont(Mixer& mixer, std::string* error);

}  // namespace media
