// Renders a song or an effect through the game's own mixer into a WAV file, for review.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/media/media_session.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace plat {

bool RenderAudioFile(const std::string& in, const std::string& out, double seconds, std::string* error) {
  constexpr int kRate = 44100;
  constexpr double kTailSeconds = 2.0;        // reverb and releases after the last note
  constexpr double kLongestSeconds = 1800.0;  // a song that never ends is cut here
  std::error_code ec;
  if (!std::filesystem::is_regular_file(plat::FsPath(in), ec)) {
    *error = "cannot render '" + in + "': no such file";
    return false;
  }
  media::Mixer mixer(kRate);
  std::string lower = in;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  bool music = lower.ends_with(".mid") || lower.ends_with(".midi");
  if (music && !media::LoadAnySoundfont(mixer, error)) return false;
  media::Interpreter interpreter(mixer, "", nullptr);
  std::string why;
  if (interpreter.OpenPath(in, "review", &why) != media::kMciOk) {
    *error = "cannot render '" + in + "': " + why;
    return false;
  }
  // The whole file (in milliseconds, the default time format) and the music's tail, or as asked.
  std::string length;
  interpreter.Send("status review length", &length, 16);
  int64_t total = seconds > 0 ? static_cast<int64_t>(std::llround(seconds * kRate))
                              : static_cast<int64_t>(std::strtoll(length.c_str(), nullptr, 10)) * kRate / 1000 +
                                    static_cast<int64_t>((music ? kTailSeconds : 0) * kRate);
  total = std::min<int64_t>(total, static_cast<int64_t>(kLongestSeconds * kRate));
  interpreter.Send("play review");

  media::WavWriter writer;
  if (!writer.Open(out, kRate, error)) return false;
  std::vector<int16_t> buffer(4096 * 2);
  for (int64_t done = 0; done < total;) {
    int n = static_cast<int>(std::min<int64_t>(4096, total - done));
    mixer.Render(buffer.data(), n);
    writer.Write(buffer.data(), static_cast<size_t>(n));
    done += n;
  }
  if (!writer.Close()) {
    *error = "cannot write the sound file '" + out + "'";
    return false;
  }
  return true;
}

}  // namespace plat
