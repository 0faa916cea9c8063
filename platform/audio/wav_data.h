// PCM wave data: reading RIFF WAV files, resampling, and writing 16-bit stereo WAV files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace media {

// A sound ready for the mixer: interleaved 16-bit stereo frames at `rate`.
struct Sound {
  int rate = 0;
  std::vector<int16_t> samples;  // left, right, left, right, ...
  size_t FrameCount() const { return samples.size() / 2; }
};

// Parses a PCM WAV file (8 or 16 bits, mono or stereo, any rate) held in memory.
// Trailing bytes after the data are ignored. On failure returns false and says why.
bool ParseWav(const uint8_t* data, size_t size, Sound* out, std::string* error);
// Reads and parses a WAV file.
bool LoadWavFile(const std::string& path, Sound* out, std::string* error);
// The same sound at another rate (linear interpolation).
Sound Resample(const Sound& in, int rate);

// The 44-byte header of a 16-bit PCM WAV file: the game's mix and the sound tool's effects.
constexpr size_t kWavHeaderSize = 44;
void PutWavHeader(uint8_t* header, int channels, int rate, uint32_t dataBytes);

// Writes 16-bit stereo frames to a WAV file as they come; the sizes are filled in on Close.
class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { Close(); }

  bool Open(const std::string& path, int rate, std::string* error);
  void Write(const int16_t* samples, size_t frames);
  bool Close();  // false when some write failed
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  uint32_t dataBytes_ = 0;
  bool failed_ = false;
};

}  // namespace media
