// The review renderer of the game binary: --render-audio IN OUT.wav [SECONDS].
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/media_fixtures.h"

using namespace media_fixtures;

namespace {

// Runs the game binary as a child process and judges it by its exit status, its printed text and
// the WAV file it leaves. RunRender sends standard output and error to render.txt in the test's
// folder, reads that back into *output, and returns the exit status, or -1 if the process did not
// exit normally. ReadMix then measures the rendered file.
int RunRender(const TempDir& dir, const std::string& args, std::string* output) {
  std::string out = (dir.path() / "render.txt").string();
  std::string cmd = std::string(SOSHOJIN_BINARY) + " --render-audio " + args + " > " + out + " 2>&1";
  int status = std::system(cmd.c_str());
  std::vector<uint8_t> text = ReadFile(out);
  output->assign(text.begin(), text.end());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct WavInfo {
  size_t frames = 0;
  double rms = 0;
};

// Takes the header to be 44 bytes and a frame to be 4, two 16-bit samples. A missing or shorter
// file gives zero frames, which fails the comparisons.
WavInfo ReadMix(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = ReadFile(path);
  WavInfo info;
  if (bytes.size() < 44) return info;
  info.frames = (bytes.size() - 44) / 4;
  info.rms = Rms(reinterpret_cast<const int16_t*>(bytes.data() + 44), (bytes.size() - 44) / 2);
  return info;
}

TEST(MediaRender, EffectsAndSongsBecomeWavFiles) {
  TempDir dir;
  std::string output;
  // 11025 frames at 22050 a second last half a second, which is 22050 frames at 44100.
  WriteFile(dir.path() / "effect.wav", MakeWav(22050, 1, 8, 11025));
  ASSERT_EQ(RunRender(dir, dir.str() + "/effect.wav " + dir.str() + "/effect_out.wav", &output), 0) << output;
  WavInfo effect = ReadMix(dir.path() / "effect_out.wav");
  EXPECT_EQ(effect.frames, 22050u);  // the whole effect, at the mixer's 44100 frames a second
  EXPECT_GT(effect.rms, 0.1);

  if (!SoundfontAvailable()) GTEST_SKIP() << "no General MIDI soundfont installed";
  WriteFile(dir.path() / "song.mid", MakeBarsSong(96, 2));
  ASSERT_EQ(RunRender(dir, dir.str() + "/song.mid " + dir.str() + "/song_out.wav", &output), 0) << output;
  WavInfo song = ReadMix(dir.path() / "song_out.wav");
  EXPECT_EQ(song.frames, 44100u * 6);  // four seconds of song and two of its tail
  EXPECT_GT(song.rms, 0.001);
  // The optional length cuts the song short: 1.5 s is 66150 frames, with no tail added.
  ASSERT_EQ(RunRender(dir, dir.str() + "/song.mid " + dir.str() + "/cut.wav 1.5", &output), 0) << output;
  EXPECT_EQ(ReadMix(dir.path() / "cut.wav").frames, 44100u * 3 / 2);
}

TEST(MediaRender, FailuresNameTheirCause) {
  TempDir dir;
  std::string output;
  WriteFile(dir.path() / "bad.wav", {'R', 'I', 'F', 'F'});
  WriteFile(dir.path() / "notes.txt", {'x'});
  struct Case {
    std::string args;
    std::string says;
  } cases[] = {
      {dir.str() + "/none.wav " + dir.str() + "/o.wav", "no such file"},
      {dir.str() + "/bad.wav " + dir.str() + "/o.wav", "not a RIFF WAVE file"},
      {dir.str() + "/notes.txt " + dir.str() + "/o.wav", "only .mid and .wav files"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunRender(dir, c.args, &output), 1) << c.args;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    // One newline means one message, with nothing else printed around it.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
  }
}

}  // namespace
