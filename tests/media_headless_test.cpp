// Headless runs: the command log, the mix rendered in step with the virtual clock, and the
// start-up and shutdown command sequences of the game binary.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/media.h"
#include "platform/media/media_hooks.h"
#include "platform/platform.h"
#include "tests/media_fixtures.h"

using namespace media_fixtures;

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct HeadlessRun {
  std::vector<std::string> positions;  // "status BGM position" replies, one per frame
  std::vector<uint8_t> mix;
};

// Plays a four-bar song for `frames` frames of 17 ms, with effects and the memory wave.
HeadlessRun RunSession(const TempDir& dir, int frames, bool writeMix) {
  WriteFile(dir.path() / "midi/song.mid", MakeBarsSong(96, 4));
  WriteFile(dir.path() / "wav/shot.wav", MakeWav(22050, 1, 16, 2205));
  std::vector<uint8_t> lifeUp = MakeWav(44100, 2, 16, 44100, 0.2);
  lifeUp.push_back(0);
  plat::Config config;
  config.headless = true;
  config.dataDir = dir.str();
  config.mciLogFile = (dir.path() / "mci.log").string();
  if (writeMix) config.audioOutFile = (dir.path() / "mix.wav").string();
  media::Open(config);
  plat::MciSendString("open wav/shot.wav alias wavShot");
  plat::MciSendString("open midi/song.mid alias BGM");
  plat::MciSendString("set BGM time format song pointer");
  plat::MciSendString("play BGM notify from 0");
  HeadlessRun run;
  for (int f = 0; f < frames; ++f) {
    if (f % 20 == 0) plat::MciSendString("play wavShot notify from 0");
    if (f == 5 || f == 6) plat::PlayMemoryWave(lifeUp);
    std::string reply(15, ' ');
    plat::MciSendString("status BGM position", &reply, 15);
    run.positions.push_back(reply);
    media::AdvanceHeadless(17);
  }
  media::Close();
  if (writeMix) run.mix = ReadFile(dir.path() / "mix.wav");
  return run;
}

TEST(MediaHeadless, LogsEveryCommandAndMovesMusicExactlyWithTheClock) {
  TempDir dir;
  HeadlessRun run = RunSession(dir, 120, false);
  std::vector<std::string> log = Lines(dir.path() / "mci.log");
  ASSERT_GE(log.size(), 12u);
  EXPECT_EQ(log[0], "open wav/shot.wav alias wavShot");
  EXPECT_EQ(log[3], "play BGM notify from 0");
  EXPECT_EQ(log[4], "play wavShot notify from 0");
  EXPECT_EQ(log[5], "status BGM position");
  EXPECT_EQ(log[10], "play memory lifeUpSound");  // frame 5
  EXPECT_EQ(log[12], "play memory lifeUpSound");  // frame 6: logged, though it does nothing
  // 120 beats a minute: a sixteenth is 125 ms, so frame f (at f * 17 ms) reads f * 17 / 125.
  for (int f : {0, 7, 8, 60, 119}) EXPECT_EQ(std::stoi(run.positions[f]), f * 17 / 125) << f;
}

TEST(MediaHeadless, MixFileHoldsTheMusicAndRepeatsExactly) {
  if (!SoundfontAvailable()) GTEST_SKIP() << "no General MIDI soundfont installed";
  TempDir first, second;
  HeadlessRun a = RunSession(first, 120, true);
  HeadlessRun b = RunSession(second, 120, true);
  ASSERT_EQ(a.mix.size(), 44u + 120 * 17 * 441 / 10 * 4);  // 16-bit stereo, 44100 frames a second
  EXPECT_EQ(std::string(a.mix.begin(), a.mix.begin() + 4), "RIFF");
  const int16_t* samples = reinterpret_cast<const int16_t*>(a.mix.data() + 44);
  size_t count = (a.mix.size() - 44) / 2;
  EXPECT_GT(Rms(samples, count), 0.01);
  // From 1130 to 1350 ms neither a shot nor the memory wave plays: the music alone.
  size_t from = 1130 * 441 / 10 * 2, to = 1350 * 441 / 10 * 2;
  EXPECT_GT(Rms(samples + from, to - from), 0.001);  // silence would be exactly 0
  EXPECT_EQ(a.mix, b.mix);
  EXPECT_EQ(a.positions, b.positions);
}

TEST(MediaHeadless, MutedRunInterpretsCommandsWithoutADevice) {
  TempDir dir;
  WriteFile(dir.path() / "midi/song.mid", MakeBarsSong(96, 4));
  plat::Config config;
  config.mute = true;
  config.dataDir = dir.str();
  media::Open(config);
  EXPECT_EQ(plat::MciSendString("open midi/song.mid alias BGM"), 0);
  EXPECT_EQ(plat::MciSendString("set BGM time format song pointer"), 0);
  EXPECT_EQ(plat::MciSendString("play BGM from 16"), 0);
  std::string reply;
  EXPECT_EQ(plat::MciSendString("status BGM position", &reply, 15), 0);
  EXPECT_EQ(reply, "16");
  EXPECT_NE(plat::MciSendString("play wavShot notify from 0"), 0);
  media::Close();
  EXPECT_NE(plat::MciSendString("status BGM position", &reply, 15), 0);
}

TEST(MediaHeadless, GameSendsTheStartUpAndShutdownSequencesWordForWord) {
  TempDir dir;
  std::string log = (dir.path() / "mci.log").string();
  std::string cmd = std::string(SOSHOJIN_BINARY) + " --headless --frames 30 --mci-log " + log + " --workdir " +
                    dir.str() + " > " + dir.str() + "/out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const std::vector<std::string> closes = {"close BGM",       "close wavShot",  "close wavEShot",
                                           "close wavHit",    "close wavLaser", "close wavCalm",
                                           "close wavExtend", "close wavDam",   "close wavGCrash"};
  std::vector<std::string> startUp = closes;
  for (const char* open :
       {"open wav/shot.wav alias wavShot", "open wav/eshot.wav alias wavEShot", "open wav/hit.wav alias wavHit",
        "open wav/laser.wav alias wavLaser", "open wav/calm.wav alias wavCalm", "open wav/Extend.wav alias wavExtend",
        "open wav/dam.wav alias wavDam", "open wav/gcrash.wav alias wavGCrash"})
    startUp.push_back(open);
  std::vector<std::string> lines = Lines(log);
  ASSERT_GE(lines.size(), startUp.size() + closes.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + startUp.size()), startUp);
  EXPECT_EQ(std::vector<std::string>(lines.end() - closes.size(), lines.end()), closes);
}

}  // namespace

namespace {

// The threaded path: SDL's dummy driver pulls the mix from its own audio thread in real time.
TEST(MediaRealTime, CallbackThreadPlaysWhileCommandsComeFromTheGame) {
  TempDir dir;
  WriteFile(dir.path() / "midi/song.mid", MakeBarsSong(96, 40));
  WriteFile(dir.path() / "wav/shot.wav", MakeWav(22050, 1, 16, 2205));
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::Config config;
  config.dataDir = dir.str();
  media::Open(config);
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  if (!media::AudioDeviceOpen()) {
    media::Close();
    GTEST_SKIP() << "SDL has no dummy audio driver";
  }
  EXPECT_EQ(plat::MciSendString("open wav/shot.wav alias wavShot"), 0);
  EXPECT_EQ(plat::MciSendString("open midi/song.mid alias BGM"), 0);
  EXPECT_EQ(plat::MciSendString("set BGM time format song pointer"), 0);
  EXPECT_EQ(plat::MciSendString("play BGM notify from 0"), 0);
  // The song moves on by itself; the game's commands in between get their answers at once.
  std::string reply;
  int position = 0;
  for (int i = 0; i < 500 && position < 3; ++i) {
    plat::MciSendString("play wavShot notify from 0");
    ASSERT_EQ(plat::MciSendString("status BGM position", &reply, 15), 0);
    position = std::stoi(reply);
    usleep(10000);
  }
  EXPECT_GE(position, 3);
  EXPECT_EQ(plat::MciSendString("seek BGM to 80"), 0);
  ASSERT_EQ(plat::MciSendString("status BGM position", &reply, 15), 0);
  EXPECT_EQ(reply, "80");
  media::Close();
}

}  // namespace

namespace {

// The game itself, headless in stage 1: its music goes into the mix file, the same every run.
TEST(MediaHeadless, GameRunWritesItsMusicRepeatably) {
  if (!SoundfontAvailable()) GTEST_SKIP() << "no General MIDI soundfont installed";
  if (!std::filesystem::exists(std::string(SOSHOJIN_DATA_DIR) + "/midi/stage1.mid"))
    GTEST_SKIP() << "the game's songs are not built";
  TempDir dir;
  std::vector<uint8_t> mixes[2];
  for (int run = 0; run < 2; ++run) {
    std::string tag = std::to_string(run);
    std::string cmd = std::string(SOSHOJIN_BINARY) + " --headless --seed 7 --stage 1 --frames 240 --mci-log " +
                      dir.str() + "/mci" + tag + ".log --audio-out " + dir.str() + "/mix" + tag + ".wav --workdir " +
                      dir.str() + " > " + dir.str() + "/out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    mixes[run] = ReadFile(dir.path() / ("mix" + tag + ".wav"));
  }
  std::vector<std::string> log = Lines(dir.path() / "mci0.log");
  EXPECT_NE(std::find(log.begin(), log.end(), "open midi/stage1.mid alias BGM"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "play BGM notify"), log.end());
  // At least 240 frames of 16 ms at 44100 frames a second, 4 bytes a frame.
  ASSERT_GE(mixes[0].size(), 44u + 240 * 16 * 441 / 10 * 4);
  EXPECT_GT(Rms(reinterpret_cast<const int16_t*>(mixes[0].data() + 44), (mixes[0].size() - 44) / 2), 0.01);
  EXPECT_EQ(mixes[0], mixes[1]);
}

}  // namespace
