// The media command interpreter over a mixer without a synthesiser.
#include <gtest/gtest.h>

#include "platform/media/mci_interpreter.h"
#include "tests/media_fixtures.h"

using namespace media;
using namespace media_fixtures;

namespace {

// Sends text commands to an interpreter bound to a mixer and checks the result codes, the replies
// and the samples that come out. The fixture writes small sounds and a song into its own folder,
// opens nothing, and collects warnings in a list. No audio thread runs, so sound time passes only
// when a test calls Render, which makes positions exact: at this rate 441 frames are 10 ms. Most
// cases therefore open an alias, send a command, render a known number of frames and then ask for
// position or mode.
constexpr int kRate = 44100;

class MediaCommands : public ::testing::Test {
 protected:
  // The interpreter gets the folder before any file is in it; files need only exist by the time an
  // open command names them. The callback keeps each warning so that tests can count and search
  // them.
  MediaCommands() : interpreter(mixer, dir.str(), [this](const std::string& m) { warnings.push_back(m); }) {
    WriteFile(dir.path() / "wav/shot.wav", MakeWav(kRate, 1, 16, 4410));    // 100 ms
    WriteFile(dir.path() / "wav/Extend.wav", MakeWav(22050, 2, 8, 22050));  // 1 s
    // The file exists and begins like a wave file but ends after seven bytes, so opening it fails
    // in the reader and not in the path lookup.
    WriteFile(dir.path() / "wav/bad.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    // Eight 4/4 bars at the default tempo last 16 seconds, or 128 sixteenths, so the seeks to 80
    // below land inside the song.
    WriteFile(dir.path() / "midi/song.mid", MakeBarsSong(96, 8));
  }
  int Send(const std::string& c) { return interpreter.Send(c); }
  // Folds result and reply into one string, so a single comparison covers both. A failed query
  // gives "error" and its code, which cannot be mistaken for a position or a mode.
  std::string Status(const std::string& name, const std::string& what = "position") {
    std::string reply = "unchanged";
    int r = interpreter.Send("status " + name + " " + what, &reply, 15);
    return r == kMciOk ? reply : "error " + std::to_string(r);
  }
  // Stereo output needs two samples per frame, hence the doubled buffer. Rendering also moves
  // playback on, so a call whose samples are thrown away still matters to later position checks.
  std::vector<int16_t> Render(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
  }

  // Members are built in this order and destroyed in reverse. The interpreter takes the folder's
  // path and the mixer and its callback writes to the warnings, so it has to stay last.
  TempDir dir;
  Mixer mixer{kRate};
  std::vector<std::string> warnings;
  Interpreter interpreter;
};

TEST_F(MediaCommands, RefusesWhatItDoesNotKnowAndChangesNothing) {
  // Both aliases must be open first: the cases for aliases in use, a second song and bad arguments
  // would otherwise fail for another reason, such as the alias not being open.
  ASSERT_EQ(Send("open wav/shot.wav alias wavShot"), kMciOk);
  ASSERT_EQ(Send("open midi/song.mid alias BGM"), kMciOk);
  struct Case {
    const char* command;
    int result;
  } cases[] = {
      {"", kMciMalformed},
      {"   ", kMciMalformed},
      {"fly wavShot", kMciUnknownCommand},
      {"open wav/shot.wav", kMciMalformed},
      {"open wav/shot.wav as wavX", kMciMalformed},
      {"open wav/shot.wav alias wavShot", kMciAliasInUse},
      {"open wav/shot.wav alias WAVSHOT", kMciAliasInUse},
      {"open /etc/passwd.wav alias wavX", kMciRefusedPath},
      {"open ../shot.wav alias wavX", kMciRefusedPath},
      {"open wav/../../shot.wav alias wavX", kMciRefusedPath},
      {"open wav/.. alias wavX", kMciRefusedPath},
      {"open wav/missing.wav alias wavX", kMciFileFailed},
      {"open wav/bad.wav alias wavX", kMciFileFailed},
      {"open wav/shot.txt alias wavX", kMciUnsupported},
      {"open midi/song.mid alias BGM2", kMciBusy},
      {"close", kMciMalformed},
      {"close wavNone", kMciNotOpen},
      {"close wavShot now", kMciMalformed},
      {"play wavNone notify from 0", kMciNotOpen},
      {"play wavShot from", kMciMalformed},
      {"play wavShot from -1", kMciMalformed},
      {"play wavShot from 1x", kMciMalformed},
      {"play wavShot notify notify", kMciMalformed},
      {"play wavShot loudly", kMciMalformed},
      {"play wavShot from 101", kMciOutOfRange},
      {"stop", kMciMalformed},
      {"stop wavNone", kMciNotOpen},
      {"seek BGM 80", kMciMalformed},
      {"seek BGM to", kMciMalformed},
      {"seek BGM to eighty", kMciMalformed},
      {"seek BGM to 1234567890", kMciMalformed},
      {"seek wavNone to 0", kMciNotOpen},
      {"set BGM time format", kMciMalformed},
      {"set BGM time format bars", kMciMalformed},
      {"set BGM time format song", kMciMalformed},
      {"set wavNone time format song pointer", kMciNotOpen},
      {"set wavShot time format song pointer", kMciUnsupported},
      {"status BGM", kMciMalformed},
      {"status BGM tempo", kMciMalformed},
      {"status wavNone position", kMciNotOpen},
  };
  // The reply is filled beforehand so that a refused command that writes to it, even an empty
  // string, is noticed.
  for (const Case& c : cases) {
    std::string reply = "unchanged";
    EXPECT_EQ(interpreter.Send(c.command, &reply, 15), c.result) << c.command;
    EXPECT_EQ(reply, "unchanged") << c.command;
  }
  // Lets about 23 ms of sound pass, so that a sound or song started by mistake has a chance to run
  // before the state is checked.
  Render(1000);
  // Nothing was started, moved or opened by the refused commands.
  EXPECT_EQ(Status("wavShot", "mode"), "stopped");
  EXPECT_EQ(Status("BGM"), "0");
  EXPECT_EQ(Status("wavX"), "error " + std::to_string(kMciNotOpen));
  EXPECT_EQ(Status("BGM2"), "error " + std::to_string(kMciNotOpen));
}

TEST_F(MediaCommands, MissingOrDamagedFilesWarnOnceAndStayClosed) {
  EXPECT_EQ(Send("open wav/missing.wav alias wavX"), kMciFileFailed);
  EXPECT_EQ(Send("open wav/missing.wav alias wavX"), kMciFileFailed);
  EXPECT_EQ(Send("open wav/bad.wav alias wavY"), kMciFileFailed);
  // Three failed opens give two warnings, because the repeated missing file is reported once. The
  // assertion also guards the indexing below.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("wav/missing.wav"), std::string::npos);
  EXPECT_NE(warnings[0].find("no such file"), std::string::npos);
  EXPECT_NE(warnings[1].find("wav/bad.wav"), std::string::npos);
  EXPECT_EQ(Send("play wavX notify from 0"), kMciNotOpen);
  // 4410 stereo frames hold 8820 samples. Exactly zero is expected, since nothing was ever opened
  // to play.
  EXPECT_TRUE(Rms(Render(4410).data(), 8820) == 0);
}

// Path checks on the text alone would accept these names, as none contains ".." or starts at the
// root. The refusal has to come from where the links really lead.
TEST_F(MediaCommands, SymbolicLinksLeadingOutOfTheDataFolderAreRefused) {
  namespace fs = std::filesystem;
  TempDir outside;
  WriteFile(outside.path() / "secret.wav", MakeWav(kRate, 1, 16, 441));
  WriteFile(outside.path() / "songs/secret.mid", MakeBarsSong(96, 1));
  fs::create_symlink(outside.path() / "secret.wav", dir.path() / "wav/link.wav");
  fs::create_symlink(outside.path() / "songs", dir.path() / "midi/away");
  // A relative target is resolved from the link's own folder, so this one points at wav/shot.wav.
  fs::create_symlink("shot.wav", dir.path() / "wav/inside.wav");
  fs::create_symlink(dir.path() / "midi", dir.path() / "music");
  struct Case {
    const char* name;
    int result;
  } cases[] = {
      {"wav/link.wav", kMciRefusedPath},          // a file elsewhere
      {"midi/away/secret.mid", kMciRefusedPath},  // through a folder elsewhere
      {"wav/inside.wav", kMciOk},                 // links that stay inside are fine
      {"music/song.mid", kMciOk},
  };
  int alias = 0;
  for (const Case& c : cases) {
    const size_t before = warnings.size();
    // Each case takes a new alias (a1, a2 and so on), so no result can come from an alias left in
    // use by an earlier case.
    EXPECT_EQ(Send(std::string("open ") + c.name + " alias a" + std::to_string(++alias)), c.result) << c.name;
    if (c.result == kMciRefusedPath) {
      ASSERT_EQ(warnings.size(), before + 1) << c.name;
      EXPECT_NE(warnings.back().find(c.name), std::string::npos) << warnings.back();
      EXPECT_NE(warnings.back().find("outside the data folder"), std::string::npos) << warnings.back();
    }
    if (c.result == kMciOk) Send("close a" + std::to_string(alias));
  }
}

TEST_F(MediaCommands, NamesIgnoreCaseButFileNamesDoNot) {
  // The fixture wrote Extend.wav with a capital, so the lower-case spelling must find no file,
  // while the command words and aliases below match in any case.
  EXPECT_EQ(Send("open wav/extend.wav alias wavExtend"), kMciFileFailed);
  ASSERT_EQ(Send("OPEN wav/Extend.wav ALIAS wavExtend"), kMciOk);
  EXPECT_EQ(Send("play wavextend notify from 0"), kMciOk);
  EXPECT_EQ(Status("WAVEXTEND", "mode"), "playing");
  EXPECT_EQ(Send("Close WavExtend"), kMciOk);
  EXPECT_EQ(Status("wavExtend", "mode"), "error " + std::to_string(kMciNotOpen));
  // The alias is free again once closed.
  EXPECT_EQ(Send("open wav/Extend.wav alias wavExtend"), kMciOk);
}

TEST_F(MediaCommands, PositionReplyIsCutToTheBuffer) {
  ASSERT_EQ(Send("open wav/Extend.wav alias wavExtend"), kMciOk);
  ASSERT_EQ(Send("seek wavExtend to 272"), kMciOk);
  std::string reply;
  ASSERT_EQ(interpreter.Send("status wavExtend position", &reply, 15), kMciOk);
  EXPECT_EQ(reply, "272");
  // The size counts the terminating zero, as in a C buffer: a size of 3 leaves room for two
  // characters, so "272" becomes "27".
  ASSERT_EQ(interpreter.Send("status wavExtend position", &reply, 3), kMciOk);
  EXPECT_EQ(reply, "27");
  // A caller that wants no reply may pass null with size 0, and the command still succeeds.
  EXPECT_EQ(interpreter.Send("status wavExtend position", nullptr, 0), kMciOk);
  EXPECT_EQ(Status("wavExtend", "length"), "1000");
}

TEST_F(MediaCommands, PlayRestartsTheChannelFromTheStart) {
  ASSERT_EQ(Send("open wav/shot.wav alias wavShot"), kMciOk);
  ASSERT_EQ(Send("play wavShot notify from 0"), kMciOk);
  // 2205 frames are 50 ms, half of the 100 ms sound, so the second play arrives while the first is
  // still sounding.
  std::vector<int16_t> first = Render(2205);
  EXPECT_EQ(Status("wavShot"), "50");
  ASSERT_EQ(Send("play wavShot notify from 0"), kMciOk);
  EXPECT_EQ(Status("wavShot"), "0");  // at once, before the audio thread has taken it
  std::vector<int16_t> again = Render(2205);
  // The second play sounds exactly like the first: the earlier sound was cut, not mixed in.
  EXPECT_EQ(first, again);
  EXPECT_GT(Rms(again.data(), again.size()), 0.1);
  // Brings the second play to 4205 of its 4410 frames, so it is still playing. The next 300 frames
  // carry it past the end.
  Render(2000);
  EXPECT_EQ(Status("wavShot", "mode"), "playing");
  Render(300);
  EXPECT_EQ(Status("wavShot", "mode"), "stopped");
  EXPECT_EQ(Rms(Render(100).data(), 200), 0);
  // Play without a position resumes a stopped sound, and starts an ended one again.
  ASSERT_EQ(Send("play wavShot"), kMciOk);
  // The ended sound began again at 0, so 10 ms later it stands at 10. Stop keeps that position,
  // and the next play goes on from it to 20.
  Render(441);
  ASSERT_EQ(Send("stop wavShot"), kMciOk);
  EXPECT_EQ(Status("wavShot"), "10");
  ASSERT_EQ(Send("play wavShot"), kMciOk);
  Render(441);
  EXPECT_EQ(Status("wavShot"), "20");
}

TEST_F(MediaCommands, WavesOfAnyLayoutPlayAtTheMixerRate) {
  struct Case {
    int rate, channels, bits;
  } cases[] = {{44100, 1, 16}, {44100, 2, 16}, {22050, 1, 8}, {11025, 2, 8}, {48000, 2, 16}};
  for (const Case& c : cases) {
    // Half a second of frames at the file's own rate, so the length must read 500 ms whatever the
    // layout.
    WriteFile(dir.path() / "wav/any.wav", MakeWav(c.rate, c.channels, c.bits, c.rate / 2, 0.5));
    ASSERT_EQ(Send("open wav/any.wav alias wavAny"), kMciOk) << c.rate << " " << c.channels << " " << c.bits;
    EXPECT_EQ(Status("wavAny", "length"), "500");
    ASSERT_EQ(Send("play wavAny from 0"), kMciOk);
    std::vector<int16_t> out = Render(kRate / 4);
    // The root mean square of a square wave equals its amplitude, here 0.5 times the wave gain.
    // The tolerance leaves room for resampling and 8-bit rounding.
    EXPECT_NEAR(Rms(out.data(), out.size()), 0.5 * Mixer::kWaveGain, 0.03);
    EXPECT_EQ(Send("close wavAny"), kMciOk);
  }
}

TEST_F(MediaCommands, MemoryWaveDoesNotCutItselfAndPlaysOverChannels) {
  std::vector<uint8_t> wav = MakeWav(kRate, 1, 16, 4410, 0.25);
  wav.push_back(0);  // held in memory with one zero byte after it
  ASSERT_EQ(Send("open wav/shot.wav alias wavShot"), kMciOk);
  ASSERT_TRUE(interpreter.PlayMemory(wav));
  // Started before anything is rendered, so both sounds begin on the same frame and their waves
  // line up.
  ASSERT_EQ(Send("play wavShot from 0"), kMciOk);
  std::vector<int16_t> both = Render(2205);
  EXPECT_FALSE(interpreter.PlayMemory(wav));  // still playing: nothing happens
  std::vector<int16_t> rest = Render(2205);
  // Had the second call restarted it, the memory sound would still play after 100 ms.
  EXPECT_GT(Rms(rest.data(), rest.size()), 0.1);
  // Both sounds last 100 ms and that much has been rendered, so only silence is left and the
  // memory wave may be started again.
  EXPECT_EQ(Rms(Render(441).data(), 882), 0);
  EXPECT_TRUE(interpreter.PlayMemory(wav));
  // Both sounds are square waves in phase: the memory one adds on top of the channel's.
  EXPECT_EQ(both[0], static_cast<int16_t>(std::lrint((16384 + 8192) * Mixer::kWaveGain)));
  EXPECT_FALSE(interpreter.PlayMemory({0}));  // what a missing file leaves in memory
}

}  // namespace

namespace {

// The player's effects volume scales the effects in the mix; at the full volume the mix keeps
// its bits, and the commands the game sends are the same whatever the volume.
TEST_F(MediaCommands, TheEffectsVolumeScalesTheMixAndTheFullVolumeKeepsItsBits) {
  ASSERT_EQ(Send("open wav/shot.wav alias wavShot"), kMciOk);
  // Every take restarts the sound at 0 and renders the same first 50 ms, so two takes can differ
  // only through the effects gain.
  const auto played = [&](float effects) {
    mixer.SetGains(1.0f, effects);
    EXPECT_EQ(Send("play wavShot from 0"), kMciOk);
    return Render(2205);
  };
  const std::vector<int16_t> full = played(1.0f), again = played(1.0f), half = played(0.5f), none = played(0.0f);
  EXPECT_EQ(full, again);
  // Rules out a silent full-volume take, against which the equality above and the zero below would
  // prove nothing.
  ASSERT_GT(Rms(full.data(), 4410), 0);
  EXPECT_NEAR(Rms(half.data(), 4410), Rms(full.data(), 4410) / 2, 2);
  EXPECT_EQ(Rms(none.data(), 4410), 0);
}

}  // namespace

TEST_F(MediaCommands, ThePositionQueryAnswersAlikeHoweverItIsSpelt) {
  ASSERT_EQ(Send("open wav/Extend.wav alias wavExtend"), kMciOk);
  ASSERT_EQ(Send("open midi/song.mid alias BGM"), kMciOk);
  // From here the song's position counts sixteenths, so 80 is the start of the sixth bar. The wave
  // keeps counting milliseconds, as its 272 shows.
  ASSERT_EQ(Send("set BGM time format song pointer"), kMciOk);
  ASSERT_EQ(Send("seek BGM to 80"), kMciOk);
  ASSERT_EQ(Send("seek wavExtend to 272"), kMciOk);
  struct Case {
    const char* command;
    int result;
    const char* reply;
  } cases[] = {
      {"status BGM position", kMciOk, "80"},
      {"status bgm position", kMciOk, "80"},
      {"STATUS BGM POSITION", kMciOk, "80"},
      {"status  BGM\tposition ", kMciOk, "80"},
      {"status wavExtend position", kMciOk, "272"},
      {"status wavNone position", kMciNotOpen, "unchanged"},
      {"status BGM position x", kMciMalformed, "unchanged"},
      {"status  position", kMciMalformed, "unchanged"},
      {"status BGM BGM position", kMciMalformed, "unchanged"},
  };
  // Repeated blanks, tabs and trailing blanks must not matter, but a missing or extra word must
  // still be refused with the reply left alone.
  for (const Case& c : cases) {
    std::string reply = "unchanged";
    EXPECT_EQ(interpreter.Send(c.command, &reply, 15), c.result) << c.command;
    EXPECT_EQ(reply, c.reply) << c.command;
  }
}

TEST(MediaUnrenderedMixer, AnswersAsAMixerThatIsNeverRendered) {
  // A window without a device keeps nothing queued; what it answers must not change.
  TempDir dir;
  WriteFile(dir.path() / "wav/shot.wav", MakeWav(kRate, 1, 16, 4410));
  WriteFile(dir.path() / "midi/song.mid", MakeBarsSong(96, 8));
  // Neither mixer is ever rendered. The only difference is the mode set on the second, so any
  // differing answer comes from that mode.
  Mixer queued{kRate}, unrendered{kRate};
  unrendered.SetUnrendered(true);
  Interpreter a(queued, dir.str(), nullptr), b(unrendered, dir.str(), nullptr);
  const char* commands[] = {
      "open wav/shot.wav alias wavShot",
      "open midi/song.mid alias BGM",
      "set BGM time format song pointer",
      "status BGM position",
      "play BGM",
      "status BGM mode",
      "seek BGM to 80",
      "status BGM position",
      "play BGM from 16",
      "status BGM position",
      "stop BGM",
      "status BGM mode",
      "play wavShot notify from 0",
      "status wavShot mode",
      "seek wavShot to 50",
      "status wavShot position",
      "play wavShot",
      "stop wavShot",
      "status wavShot position",
      "close BGM",
      "status BGM position",
  };
  // Only agreement is checked here, not particular values. Both replies start as "-", so a reply
  // written by just one side shows up too.
  for (const char* command : commands) {
    std::string replyA = "-", replyB = "-";
    EXPECT_EQ(a.Send(command, &replyA, 15), b.Send(command, &replyB, 15)) << command;
    EXPECT_EQ(replyA, replyB) << command;
  }
  std::vector<uint8_t> wav = MakeWav(kRate, 1, 16, 441);
  // With no rendering the first wave cannot play to its end, so the second call asks both mixers
  // about a wave that was started but never heard.
  EXPECT_EQ(a.PlayMemory(wav), b.PlayMemory(wav));
  EXPECT_EQ(a.PlayMemory(wav), b.PlayMemory(wav));
}
