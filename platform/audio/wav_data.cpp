/*
 * Reads WAV files into 16-bit stereo Sounds, converts their rate, and writes 16-bit stereo WAV
 * files. ParseWav walks the chunks, checks the format and widens mono or 8-bit data, so Resample
 * can count on two interleaved channels. WavWriter goes through Open, Write and Close in that
 * order: the sizes in the header are known only at the end, and write errors are gathered in
 * failed_ until Close reports them.
 */
#include "platform/audio/wav_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files/whole_file.h"

namespace media {

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

// Fills 44 bytes, which the caller must provide. The size at offset 4 leaves out the first 8 bytes
// of the file, hence dataBytes + 36. Stereo at 44100 Hz gives a block of 4 bytes and 176400 bytes
// a second.
void PutWavHeader(uint8_t* header, int channels, int rate, uint32_t dataBytes) {
  const auto blockAlign = static_cast<uint16_t>(2 * channels);
  std::memcpy(header, "RIFF", 4);
  PutLe32(header + 4, dataBytes + 36);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  PutLe32(header + 16, 16);
  PutLe16(header + 20, 1);  // PCM
  PutLe16(header + 22, static_cast<uint16_t>(channels));
  PutLe32(header + 24, static_cast<uint32_t>(rate));
  PutLe32(header + 28, static_cast<uint32_t>(rate) * blockAlign);
  PutLe16(header + 32, blockAlign);
  PutLe16(header + 34, 16);
  std::memcpy(header + 36, "data", 4);
  PutLe32(header + 40, dataBytes);
}

bool ParseWav(const uint8_t* data, size_t size, Sound* out, std::string* error) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  const uint8_t* fmt = nullptr;
  size_t fmtSize = 0;
  const uint8_t* pcm = nullptr;
  size_t pcmBytes = 0;
  size_t pos = 12;
  while (pos + 8 <= size) {
    uint32_t chunkSize = Le32(data + pos + 4);
    const uint8_t* body = data + pos + 8;
    size_t available = size - pos - 8;
    if (std::memcmp(data + pos, "fmt ", 4) == 0) {
      // Both the declared size and the bytes present must reach 16, since the fields up to offset
      // 15 are read below.
      if (chunkSize < 16 || available < 16) {
        *error = "its format chunk is too short";
        return false;
      }
      fmt = body;
      fmtSize = std::min<size_t>(chunkSize, available);
    } else if (std::memcmp(data + pos, "data", 4) == 0) {
      pcm = body;
      // A data chunk cut short (a file truncated in copying) still plays what is there.
      pcmBytes = std::min<size_t>(chunkSize, available);
      // The search ends at the data, so a format chunk has to come before it.
      break;
    }
    // Chunks start on even offsets: one of 5 bytes is followed by a pad byte, and pos moves on by
    // 14.
    pos += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
  }
  if (fmt == nullptr) {
    *error = "it has no format chunk";
    return false;
  }
  if (pcm == nullptr) {
    *error = "it has no data chunk";
    return false;
  }
  uint16_t format = Le16(fmt);
  int channels = Le16(fmt + 2);
  uint32_t rate = Le32(fmt + 4);
  int bits = Le16(fmt + 14);
  // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format.
  if (format == 0xFFFE && fmtSize >= 26) format = Le16(fmt + 24);
  if (format != 1) {
    *error = "it is not PCM (format " + std::to_string(format) + ")";
    return false;
  }
  if (channels != 1 && channels != 2) {
    *error = "it has " + std::to_string(channels) + " channels (1 or 2 are played)";
    return false;
  }
  if (bits != 8 && bits != 16) {
    *error = "it has " + std::to_string(bits) + " bits per sample (8 or 16 are played)";
    return false;
  }
  // The bounds also keep the rate above 0, as Resample divides by it, and within an int.
  if (rate < 1000 || rate > 384000) {
    *error = "its sample rate " + std::to_string(rate) + " is out of range";
    return false;
  }
  size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
  // The division drops an incomplete frame at the end.
  size_t frames = pcmBytes / bytesPerFrame;
  out->rate = static_cast<int>(rate);
  out->samples.resize(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    const uint8_t* p = pcm + f * bytesPerFrame;
    int16_t s[2];
    for (int c = 0; c < channels; ++c) {
      // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      s[c] = bits == 8 ? static_cast<int16_t>((p[c] - 128) << 8) : static_cast<int16_t>(Le16(p + 2 * c));
    }
    out->samples[2 * f] = s[0];
    // Mono goes to both sides.
    out->samples[2 * f + 1] = channels == 2 ? s[1] : s[0];
  }
  return true;
}

bool LoadWavFile(const std::string& path, Sound* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, &bytes, error)) return false;
  return ParseWav(bytes.data(), bytes.size(), out, error);
}

// Linear interpolation between neighbouring frames. From 22050 to 44100 Hz, 3 frames become 6 and
// step is 0.5, so output frame 1 lies halfway between input frames 0 and 1.
Sound Resample(const Sound& in, int rate) {
  // An empty sound leaves here too, because inFrames - 1 below would wrap.
  if (in.rate == rate || in.FrameCount() == 0) {
    Sound same = in;
    same.rate = rate;
    return same;
  }
  Sound out;
  out.rate = rate;
  size_t inFrames = in.FrameCount();
  size_t outFrames = static_cast<size_t>(std::llround(static_cast<double>(inFrames) * rate / in.rate));
  out.samples.resize(outFrames * 2);
  double step = static_cast<double>(in.rate) / rate;
  for (size_t f = 0; f < outFrames; ++f) {
    double x = f * step;
    size_t i = static_cast<size_t>(x);
    double t = x - static_cast<double>(i);
    // Past the last input frame both indices stay on it, so the sound holds its final value: in
    // the example, output frame 5 at x = 2.5 reads frame 2 twice.
    size_t j = std::min(i + 1, inFrames - 1);
    i = std::min(i, inFrames - 1);
    for (int c = 0; c < 2; ++c) {
      double v = in.samples[2 * i + c] * (1 - t) + in.samples[2 * j + c] * t;
      out.samples[2 * f + c] = static_cast<int16_t>(std::lround(v));
    }
  }
  return out;
}

// Finishes a file still open before starting the next. A failed header write does not fail Open;
// it shows in the result of Close.
bool WavWriter::Open(const std::string& path, int rate, std::string* error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    *error = "cannot write the sound file '" + path + "'";
    return false;
  }
  // The sizes are written as if empty and filled in on Close.
  uint8_t header[kWavHeaderSize];
  PutWavHeader(header, 2, rate, 0);
  dataBytes_ = 0;
  failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
  return true;
}

void WavWriter::Write(const int16_t* samples, size_t frames) {
  if (file_ == nullptr || frames == 0) return;
  // Samples are written little-endian whatever the host order.
  uint8_t buffer[4096];
  size_t done = 0;
  while (done < frames * 2) {
    // One pass takes up to 2048 samples, which is 1024 stereo frames.
    size_t n = std::min<size_t>(frames * 2 - done, sizeof buffer / 2);
    for (size_t i = 0; i < n; ++i) PutLe16(buffer + 2 * i, static_cast<uint16_t>(samples[done + i]));
    if (std::fwrite(buffer, 2, n, file_) != n) failed_ = true;
    done += n;
  }
  dataBytes_ += static_cast<uint32_t>(frames * 4);
}

// Goes back to offsets 4 and 40 to put in the real sizes; without this the header would still
// declare no data. Returns true when no file is open.
bool WavWriter::Close() {
  if (file_ == nullptr) return true;
  uint8_t size[4];
  PutLe32(size, dataBytes_ + 36);
  if (std::fseek(file_, 4, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file_) != 4) failed_ = true;
  PutLe32(size, dataBytes_);
  if (std::fseek(file_, 40, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file_) != 4) failed_ = true;
  // Buffered data may reach the disk only now, so a failing fclose counts as a failed write.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace media
