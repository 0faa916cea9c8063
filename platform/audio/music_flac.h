// 16-bit stereo PCM in FLAC files (libFLAC): lossless and about half the size.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/music_pcm.h"

namespace media {

class FlacWriter {
 public:
  FlacWriter();
  ~FlacWriter();
  FlacWriter(const FlacWriter&) = delete;
  FlacWriter& operator=(const FlacWriter&) = delete;

  bool Open(const std::string& path, int rate, int64_t totalFrames, std::string* error);
  bool Write(const int16_t* interleaved, int frames);
  // Completes the file; false when any part of it could not be written.
  bool Close();

 private:
  struct Encoder;
  std::unique_ptr<Encoder> encoder_;
};

// Reads a whole file written by FlacWriter, checking its checksum; false when it is damaged
// or not 16-bit stereo at `rate` with exactly `expectedFrames`.
bool ReadFlac(const std::string& path, int rate, int64_t expectedFrames, SongPcm* out, std::string* error);

}  // namespace media
