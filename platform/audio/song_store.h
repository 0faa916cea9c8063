// Songs rendered at build time, for a build without a synthesiser: the native build renders
// every song as the song cache does and keeps it as Ogg Vorbis in the data folder's music/,
// named by the content of its MIDI file. When a song opens, its file is decoded whole and the
// mixer plays it from that PCM: positions, seeks and loops stay exact to the frame, as with
// the song cache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/music_pcm.h"
#include "platform/audio/music_song.h"

namespace media {

// The file name of a song's rendering: "<XXH3 of the MIDI file in hex>.ogg".
std::string SongFileName(const std::vector<uint8_t>& midi);

// Decodes a whole Ogg Vorbis file of 16-bit stereo at `rate`; false with the reason otherwise.
bool DecodeSongFile(const std::string& path, int rate, SongPcm* out, std::string* error);

class SongStore {
 public:
  using Warn = std::function<void(const std::string& message)>;
  SongStore(Mixer& mixer, std::string folder, Warn warn);
  // The mixer now plays `song`, parsed from `fileBytes`: its rendering replaces the silence.
  void SongOpened(const std::vector<uint8_t>& fileBytes, std::shared_ptr<const Song> song);

 private:
  Mixer& mixer_;
  std::string folder_;
  Warn warn_;
  bool warned_ = false;
};

}  // namespace media
