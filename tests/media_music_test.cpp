// MIDI music: song-pointer positions against the file's own division, and real synthesis.
#include <gtest/gtest.h>

#include "platform/media/mci_interpreter.h"
#include "platform/media/media_session.h"
#include "tests/media_fixtures.h"

using namespace media;
using namespace media_fixtures;

namespace {

constexpr int kRate = 44100;

// Loads no soundfont unless asked, so the position tests run on machines that have none: the
// song's clock advances with the rendered frames even in silence.
struct MusicRig {
  explicit MusicRig(bool synth = false) {
    if (synth) {
      std::string error;
      synthLoaded = LoadAnySoundfont(mixer, &error);
    }
  }
  int Send(const std::string& c) { return interpreter.Send(c); }
  std::string Status(const std::string& what = "position") {
    std::string reply;
    // A failed query gives a word that no expected position or mode can match.
    return interpreter.Send("status BGM " + what, &reply, 15) == kMciOk ? reply : "error";
  }
  std::vector<int16_t> Render(double seconds) {
    // Time is counted in rounded frames. After 1.0 and 0.124 seconds 49568 frames have passed,
    // just short of the ninth sixteenth at 49612.5; another 88 frames cross it, which the first
    // test below uses.
    int frames = static_cast<int>(std::lround(seconds * kRate));
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
  }
  void Song(const std::vector<uint8_t>& smf) { WriteFile(dir.path() / "midi/song.mid", smf); }

  TempDir dir;
  Mixer mixer{kRate};
  bool synthLoaded = false;
  Interpreter interpreter{mixer, dir.str(), nullptr};
};

TEST(MediaMusic, SongPointerUnitsAreSixteenthsOfTheFileDivision) {
  // At 120 beats per minute a sixteenth lasts 125 ms, whatever the division.
  for (int division : {96, 120, 480, 90}) {
    MusicRig rig;
    // Forty bars of 16 sixteenths give the length of 640. With a division of 90 a sixteenth is
    // 22.5 ticks, so rounding it to whole ticks would make the positions drift.
    rig.Song(MakeBarsSong(division, 40));
    ASSERT_EQ(rig.Send("open midi/song.mid alias BGM"), kMciOk) << division;
    ASSERT_EQ(rig.Send("set BGM time format song pointer"), kMciOk);
    EXPECT_EQ(rig.Status("length"), "640") << division;
    EXPECT_EQ(rig.Status(), "0");
    ASSERT_EQ(rig.Send("play BGM notify from 0"), kMciOk);
    rig.Render(1.0);
    EXPECT_EQ(rig.Status(), "8") << division;
    rig.Render(0.124);
    EXPECT_EQ(rig.Status(), "8") << division;
    rig.Render(0.002);
    EXPECT_EQ(rig.Status(), "9") << division;
    ASSERT_EQ(rig.Send("seek BGM to 80"), kMciOk);
    EXPECT_EQ(rig.Status(), "80") << division;
    EXPECT_EQ(rig.Status("mode"), "stopped");
    rig.Render(0.5);
    EXPECT_EQ(rig.Status(), "80") << division;  // a seek stops the song
    ASSERT_EQ(rig.Send("play BGM"), kMciOk);
    // A quarter of a second is two sixteenths, counted from the seek target: 80 becomes 82.
    rig.Render(0.25);
    EXPECT_EQ(rig.Status(), "82") << division;
    ASSERT_EQ(rig.Send("play BGM notify from 144"), kMciOk);
    EXPECT_EQ(rig.Status(), "144");
    rig.Render(0.125);
    EXPECT_EQ(rig.Status(), "145") << division;
  }
}

TEST(MediaMusic, TempoChangesAndMillisecondsFollowTheTempoMap) {
  MusicRig rig;
  // Two bars at 120 bpm, then 60 bpm from tick 8 * 96.
  TrackWriter t;
  t.Tempo(0, 500000);
  t.Tempo(96 * 8, 1000000);
  // Deltas count from the previous event, so the note starts at the tempo change, tick 768, and
  // ends at 1536. That is 64 units: 4 seconds for the fast half and 8 for the slow one.
  t.Event(0, {0x90, 60, 100});
  t.Event(96 * 8, {0x80, 60, 0});
  t.End(0);
  rig.Song(MakeSmf(96, {t}));
  ASSERT_EQ(rig.Send("open midi/song.mid alias BGM"), kMciOk);
  // Before the time format is set, positions are milliseconds.
  EXPECT_EQ(rig.Status("length"), "12000");
  // 6000 ms is 4 seconds of fast music and 2 of slow: 8 beats and 2 beats, or 40 sixteenths once
  // the format is changed.
  ASSERT_EQ(rig.Send("seek BGM to 6000"), kMciOk);
  ASSERT_EQ(rig.Send("set BGM time format song pointer"), kMciOk);
  EXPECT_EQ(rig.Status(), "40");
  ASSERT_EQ(rig.Send("play BGM"), kMciOk);
  rig.Render(1.0);
  EXPECT_EQ(rig.Status(), "44");  // four sixteenths a second at the slower tempo
  ASSERT_EQ(rig.Send("seek BGM to 30"), kMciOk);
  ASSERT_EQ(rig.Send("play BGM"), kMciOk);
  rig.Render(0.25 + 0.5);  // two sixteenths fast up to the change, then two slow
  EXPECT_EQ(rig.Status(), "34");
  // The song ends at unit 64. A refused seek must leave the position as it was.
  EXPECT_EQ(rig.Send("seek BGM to 65"), kMciOutOfRange);
  EXPECT_EQ(rig.Status(), "34");
}

TEST(MediaMusic, SongRestsAtItsEnd) {
  MusicRig rig;
  rig.Song(MakeBarsSong(96, 1));
  ASSERT_EQ(rig.Send("open midi/song.mid alias BGM"), kMciOk);
  ASSERT_EQ(rig.Send("set BGM time format song pointer"), kMciOk);
  ASSERT_EQ(rig.Send("play BGM"), kMciOk);
  // One bar lasts 2 seconds, so this runs half a second past the end; the position must stop at 16
  // and not count on.
  rig.Render(2.5);
  EXPECT_EQ(rig.Status(), "16");
  EXPECT_EQ(rig.Status("mode"), "stopped");
  ASSERT_EQ(rig.Send("play BGM"), kMciOk);  // at the end: nothing to play
  rig.Render(0.1);
  EXPECT_EQ(rig.Status("mode"), "stopped");
  // A start position before the end brings the resting song back: half a second is four
  // sixteenths, from 8 to 12.
  ASSERT_EQ(rig.Send("play BGM from 8"), kMciOk);
  rig.Render(0.5);
  EXPECT_EQ(rig.Status(), "12");
}

TEST(MediaMusic, DamagedSongsAreRefused) {
  std::vector<uint8_t> good = MakeBarsSong(96, 2);
  // The last track is now shorter than the length its chunk states.
  std::vector<uint8_t> cut(good.begin(), good.end() - 5);
  // Drops the four letters that open the header chunk.
  std::vector<uint8_t> noHeader(good.begin() + 4, good.end());
  std::vector<uint8_t> zeroDivision = good;
  // Bytes 12 and 13 of the header hold the division, by which ticks are turned into time.
  zeroDivision[12] = zeroDivision[13] = 0;
  for (const auto& bytes : {cut, noHeader, zeroDivision}) {
    MusicRig rig;
    rig.Song(bytes);
    EXPECT_EQ(rig.Send("open midi/song.mid alias BGM"), kMciFileFailed);
    // The failed open must not leave the alias behind.
    EXPECT_EQ(rig.Send("play BGM"), kMciNotOpen);
  }
}

double RmsOf(const std::vector<int16_t>& v) { return Rms(v.data(), v.size()); }

TEST(MediaMusic, SynthesisedMusicSoundsAndLeavesNoHangingNotes) {
  MusicRig rig(true);
  if (!rig.synthLoaded) GTEST_SKIP() << "no General MIDI soundfont installed";
  // One note held for the whole song, with the sustain pedal down.
  TrackWriter t;
  t.Event(0, {0xC0, 48});  // strings: they hold as long as the key does
  t.Event(0, {0xB0, 64, 127});
  t.Event(0, {0x90, 60, 110});
  // Without a tempo event the song runs at 120 beats a minute, so the key is held for 80 seconds,
  // far longer than the test plays. Silence can thus come only from the commands, which must also
  // lift the pedal.
  t.Event(96 * 4 * 40, {0x80, 60, 0});
  t.End(0);
  rig.Song(MakeSmf(96, {t}));
  ASSERT_EQ(rig.Send("open midi/song.mid alias BGM"), kMciOk);
  ASSERT_EQ(rig.Send("set BGM time format song pointer"), kMciOk);
  ASSERT_EQ(rig.Send("play BGM"), kMciOk);
  EXPECT_GT(RmsOf(rig.Render(1.0)), 0.005);
  ASSERT_EQ(rig.Send("stop BGM"), kMciOk);
  // Three seconds let the release and the reverb fade, so the next half second measures only notes
  // that still hang.
  rig.Render(3.0);
  EXPECT_LT(RmsOf(rig.Render(0.5)), 1e-4) << "stop left a note sounding";

  ASSERT_EQ(rig.Send("play BGM"), kMciOk);
  rig.Render(1.0);
  ASSERT_EQ(rig.Send("seek BGM to 80"), kMciOk);  // past the note-on: nothing is struck there
  ASSERT_EQ(rig.Send("play BGM"), kMciOk);
  rig.Render(3.0);
  EXPECT_LT(RmsOf(rig.Render(0.5)), 1e-4) << "seek left a note sounding";

  // From 0 the note-on is passed again, so close has a sounding note to end.
  ASSERT_EQ(rig.Send("play BGM from 0"), kMciOk);
  EXPECT_GT(RmsOf(rig.Render(0.5)), 0.005);
  ASSERT_EQ(rig.Send("close BGM"), kMciOk);
  rig.Render(3.0);
  EXPECT_LT(RmsOf(rig.Render(0.5)), 1e-4) << "close left a note sounding";
}

TEST(MediaMusic, MissingSoundfontIsOneClearReason) {
  const char* old = std::getenv("SOSHOJIN_SOUNDFONT");
  std::string saved = old ? old : "";
  // A path that does not exist makes loading fail even where a soundfont is installed.
  setenv("SOSHOJIN_SOUNDFONT", "/nonexistent/none.sf2", 1);
  Mixer mixer(kRate);
  std::string error;
  EXPECT_FALSE(LoadAnySoundfont(mixer, &error));
  EXPECT_FALSE(mixer.HasSynth());
  // The message has to name both the file that was tried and the variable that chose it.
  EXPECT_NE(error.find("/nonexistent/none.sf2"), std::string::npos) << error;
  EXPECT_NE(error.find("SOSHOJIN_SOUNDFONT"), std::string::npos) << error;
  // Restores the environment for the tests that follow in the same process.
  if (old) setenv("SOSHOJIN_SOUNDFONT", saved.c_str(), 1);
  else unsetenv("SOSHOJIN_SOUNDFONT");
}

}  // namespace
