// Renders a song or an effect through the game's own mixer into a WAV file, for review.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/media_session.h"
#include "platform/platform.h"

namespace plat {

// A positive seconds fixes the length, even beyond kLongestSeconds; otherwise the end is found by
// asking the interpreter after each block whether it still plays.
bool RenderAudioFile(const std::string& in, const std::string& out, double seconds, std::string* error) {
  constexpr int kRate = 44100;
  constexpr double kTailSeconds = 2.0;        // reverb and releases after the last note
  constexpr double kLongestSeconds = 1800.0;  // a song that never ends is cut here
  std::error_code ec;
  if (!std::filesystem::is_regular_file(in, ec)) {
    *error = "cannot render '" + in + "': no such file";
    return false;
  }
  media::Mixer mixer(kRate);
  std::string lower = in;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  bool music = lower.ends_with(".mid") || lower.ends_with(".midi");
  if (music && !media::LoadAnySoundfont(mixer, error)) return false;
  std::string why;
  // Warnings land in why, which is declared first so that it outlives the interpreter holding the
  // reference.
  media::Interpreter interpreter(mixer, "", [&why](const std::string& m) { why = m; });
  if (interpreter.OpenPath(in, "review") != media::kMciOk) {
    *error = why.empty() ? "cannot render '" + in + "': only .mid and .wav files are rendered" : why;
    return false;
  }
  interpreter.Send("set review time format song pointer");
  interpreter.Send("play review");

  media::WavWriter writer;
  if (!writer.Open(out, kRate, error)) return false;
  int64_t limit = static_cast<int64_t>((seconds > 0 ? seconds : kLongestSeconds) * kRate);
  // -1 stands for an end that is not known yet.
  int64_t tail = seconds > 0 ? limit : -1;
  std::vector<int16_t> buffer(4096 * 2);
  int64_t done = 0;
  while (done < limit && (tail < 0 || done < tail)) {
    int n = static_cast<int>(std::min<int64_t>(4096, (tail < 0 ? limit : std::min(limit, tail)) - done));
    mixer.Render(buffer.data(), n);
    writer.Write(buffer.data(), static_cast<size_t>(n));
    done += n;
    if (tail < 0) {
      std::string mode;
      interpreter.Send("status review mode", &mode, 16);
      // Asked once per block, so the end is noticed up to 4096 frames late. If a song ends in
      // block 100, done is 409600 and tail becomes 497800, 88200 frames on; for a wave tail equals
      // done and the loop stops. limit still cuts a tail that would pass it.
      if (mode != "playing") tail = done + static_cast<int64_t>((music ? kTailSeconds : 0) * kRate);
    }
  }
  if (!writer.Close()) {
    *error = "cannot write the sound file '" + out + "'";
    return false;
  }
  return true;
}

}  // namespace plat
