// A song rendered once to 16-bit stereo PCM: the music exactly as the mixer would put it out
// alone, frame 0 being the moment the song starts playing from its beginning.
#pragma once

#include <cstdint>
#include <vector>

namespace media {

struct SongPcm {
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right
  int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

}  // namespace media
