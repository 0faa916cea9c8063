// Fuzz target: the wave reader. Any bytes either parse into a sound or are refused with a
// reason; a sound has whole stereo frames at a sane rate and resamples to the mixer's rates.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/audio/wav_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  media::Sound sound;
  std::string error;
  if (!media::ParseWav(data, size, &sound, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (sound.samples.size() % 2 != 0 || sound.rate < 1000 || sound.rate > 384000) std::abort();
  if (sound.FrameCount() > size) std::abort();  // never more frames than bytes
  for (int rate : {44100, 48000}) {
    const media::Sound out = media::Resample(sound, rate);
    if (out.rate != rate || out.samples.size() % 2 != 0) std::abort();
    if (sound.FrameCount() > 0 && out.FrameCount() == 0 && sound.FrameCount() * rate >= static_cast<size_t>(sound.rate))
      std::abort();
  }
  return 0;
}
