// Small sound and song files written by the tests themselves, in a fresh folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace media_fixtures {

// Builds wave and MIDI files as byte vectors, writes them to a folder of their own and measures
// rendered samples. Wave numbers are stored low byte first through Put16 and Put32, while MIDI
// numbers go high byte first. A song starts as events in a TrackWriter, which MakeSmf wraps with
// file and track headers. The TempDir must outlive whatever still opens files in it, since its
// destructor deletes the folder.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
// The low half goes first, so 0x12345678 is stored as 78 56 34 12.
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A PCM WAV file of `frames` frames: a square wave of the given amplitude (0..1).
inline std::vector<uint8_t> MakeWav(int rate, int channels, int bits, int frames, double amplitude = 0.5,
                                    int period = 50) {
  // Samples are made before the header because two header fields depend on their total size.
  std::vector<uint8_t> pcm;
  for (int f = 0; f < frames; ++f) {
    // With the default period of 50, frames 0 to 24 are high and 25 to 49 low, and every channel
    // gets the same value.
    double v = (f % period) < period / 2 ? amplitude : -amplitude;
    for (int c = 0; c < channels; ++c) {
      // 8-bit samples are unsigned around 128, so amplitude 0.5 gives 192 and 65. 16-bit samples
      // are signed and give 16384 and -16384.
      if (bits == 8) pcm.push_back(static_cast<uint8_t>(std::lround(128 + v * 127)));
      else Put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
    }
  }
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
  // samples.
  Put32(b, static_cast<uint32_t>(36 + pcm.size()));
  for (char ch : std::string("WAVEfmt ")) b.push_back(ch);
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second, then bytes per frame: 44100 Hz mono at 16 bits gives 88200 and 2.
  Put32(b, rate * channels * bits / 8);
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  for (char ch : std::string("data")) b.push_back(ch);
  Put32(b, static_cast<uint32_t>(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  return b;
}

// One MIDI track event list, written as a format 0 or 1 file.
struct TrackWriter {
  std::vector<uint8_t> bytes;
  // Writes a variable-length number, seven bits per byte, highest group first, with the top bit
  // set on all but the last byte. The loop collects groups from the low end and then empties the
  // buffer backwards: 384 becomes 83 00. Five bytes are enough for 32 bits.
  void Delta(uint32_t d) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = d & 0x7F;
    while (d >>= 7) buf[n++] = 0x80 | (d & 0x7F);
    while (n) bytes.push_back(buf[--n]);
  }
  // The delta counts ticks since the previous event, so events must be added in time order.
  void Event(uint32_t delta, std::initializer_list<uint8_t> data) {
    Delta(delta);
    bytes.insert(bytes.end(), data);
  }
  // The tempo has three bytes, so it must stay below 2^24: 500000 is stored as 07 A1 20.
  void Tempo(uint32_t delta, uint32_t microsPerQuarter) {
    Event(delta, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerQuarter >> 16),
                  static_cast<uint8_t>(microsPerQuarter >> 8), static_cast<uint8_t>(microsPerQuarter)});
  }
  void End(uint32_t delta) { Event(delta, {0xFF, 0x2F, 0x00}); }
};

// The track count is written into a single byte, so at most 255 tracks fit. The division is ticks
// per quarter note.
inline std::vector<uint8_t> MakeSmf(int division, const std::vector<TrackWriter>& tracks) {
  std::vector<uint8_t> b = {'M',
                            'T',
                            'h',
                            'd',
                            0,
                            0,
                            0,
                            6,
                            0,
                            static_cast<uint8_t>(tracks.size() > 1 ? 1 : 0),
                            0,
                            static_cast<uint8_t>(tracks.size()),
                            static_cast<uint8_t>(division >> 8),
                            static_cast<uint8_t>(division)};
  for (const TrackWriter& t : tracks) {
    for (char ch : std::string("MTrk")) b.push_back(ch);
    uint32_t n = static_cast<uint32_t>(t.bytes.size());
    for (int s = 24; s >= 0; s -= 8) b.push_back((n >> s) & 255);
    b.insert(b.end(), t.bytes.begin(), t.bytes.end());
  }
  return b;
}

// A song of `bars` bars of 4/4 at the given tempo: one held note per bar on a piano.
inline std::vector<uint8_t> MakeBarsSong(int division, int bars, uint32_t microsPerQuarter = 500000) {
  TrackWriter t;
  t.Tempo(0, microsPerQuarter);
  t.Event(0, {0xC0, 0});
  for (int bar = 0; bar < bars; ++bar) {
    t.Event(0, {0x90, 60, 100});
    // One bar is four quarters, 384 ticks at division 96. The next note starts with delta 0, so
    // bars follow without a gap.
    t.Event(static_cast<uint32_t>(division * 4), {0x80, 60, 0});
  }
  t.End(0);
  return MakeSmf(division, {t});
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector.
inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("soshojin_media_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    // Clears anything left by an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Root mean square of 16-bit samples, 0..1.
inline double Rms(const int16_t* samples, size_t count) {
  // The count is in samples, not frames, so stereo callers pass twice the frame count.
  if (count == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / count) / 32768.0;
}

inline bool SoundfontAvailable() {
  const char* chosen = std::getenv("SOSHOJIN_SOUNDFONT");
  // A path set in the environment decides alone; the usual places are not tried after it.
  if (chosen != nullptr && chosen[0] != '\0') return std::filesystem::is_regular_file(chosen);
  for (const char* p : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                        "/usr/share/soundfonts/default.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2"})
    if (std::filesystem::is_regular_file(p)) return true;
  return false;
}

}  // namespace media_fixtures
