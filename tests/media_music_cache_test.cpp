// Songs played from their rendered PCM: the same sound and the same positions as live
// synthesis, seamless jumps, and the cache folder that keeps the renderings between runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/music_cache.h"
#include "platform/media/mci_interpreter.h"
#include "platform/media/media_session.h"
#include "tests/media_fixtures.h"

using namespace media;
using namespace media_fixtures;

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 512;  // what the audio device asks for at a time

// Eight bars at 150 beats a minute: a lead with reverb and chorus that changes program, a bass
// with a pitch bend, and drums; notes ring across bar lines, as in the game's songs.
std::vector<uint8_t> FixtureSong(uint8_t leadProgram = 80) {
  constexpr int kDivision = 96;
  TrackWriter lead, bass, drums;
  // 400000 microseconds a quarter note make a sixteenth, 24 ticks, last 100 ms. The eight bars
  // come to 3072 ticks, 12.8 seconds or 128 song pointer units; the positions used in the tests
  // below follow from this.
  lead.Tempo(0, 400000);
  lead.Event(0, {0xC0, leadProgram});
  // The reverb send leaves tails that outlast their notes, so a rendering that started or carried
  // over the effects differently would differ in its samples.
  lead.Event(0, {0xB0, 91, 90});
  lead.Event(0, {0xB0, 93, 0});
  bass.Event(0, {0xC1, 38});
  for (int bar = 0; bar < 8; ++bar) {
    for (int step = 0; step < 8; ++step) {
      // Keys stay within 67 to 78. Steps of 5 modulo 12 do not repeat within eight, so a bar has
      // eight different notes; bar 1, step 2 gives (3 + 10) % 12 = 1, key 68.
      uint8_t key = static_cast<uint8_t>(67 + (bar * 3 + step * 5) % 12);
      lead.Event(0, {0x90, key, 100});
      // Times are deltas from the track's previous event. Eight notes of 48 ticks fill the bar's
      // 384 ticks, and the bass and drum tracks must add up to the same 384 to stay in step.
      lead.Event(kDivision / 2, {0x80, key, 0});
    }
    // This follows the bar's eight notes, so the new program is first heard in bar 5, counting
    // from 0.
    if (bar == 4) lead.Event(0, {0xC0, 48});
    bass.Event(0, {0x91, static_cast<uint8_t>(36 + bar % 3), 110});
    // The bend comes after three beats, while the note still sounds: 0x50 in the high byte gives
    // 10240, above the centre of 8192. The centre is restored only after the note-off, so the next
    // bar's note starts unbent.
    bass.Event(kDivision * 3, {0xE1, 0x00, 0x50});
    bass.Event(kDivision, {0x81, static_cast<uint8_t>(36 + bar % 3), 0});
    bass.Event(0, {0xE1, 0x00, 0x40});
    for (int beat = 0; beat < 4; ++beat) {
      drums.Event(0, {0x99, static_cast<uint8_t>(beat % 2 ? 38 : 36), 120});
      // The second drum shares the beat's tick with the first, so two notes of the channel start
      // and end together.
      drums.Event(0, {0x99, 42, 90});
      drums.Event(kDivision, {0x89, static_cast<uint8_t>(beat % 2 ? 38 : 36), 0});
      drums.Event(0, {0x89, 42, 0});
    }
  }
  lead.End(0);
  bass.End(0);
  drums.End(0);
  return MakeSmf(kDivision, {lead, bass, drums});
}

// A mixer and an interpreter over a temporary folder, with no audio device: time passes only when
// a test calls Render, which makes positions and samples repeatable.
struct Rig {
  Rig() {
    std::string error;
    mixer.SetReproducibleSongStarts(true);  // as the game's mixer does once it has a cache
    synthLoaded = LoadAnySoundfont(mixer, &error);
    // Keeps the very Song object that the interpreter opened, since RenderPcm and SetSongPcm are
    // given that object and not a file name.
    interpreter.SetSongOpened([this](std::vector<uint8_t> bytes, std::shared_ptr<const Song> s) {
      fileBytes = std::move(bytes);
      song = std::move(s);
    });
  }
  // Every song is written to the same path under the same alias, so a test that opens a second one
  // sends "close BGM" first. A failed ASSERT here leaves only this method, not the calling test.
  void Open(const std::vector<uint8_t>& smf) {
    WriteFile(dir.path() / "midi/song.mid", smf);
    ASSERT_EQ(interpreter.Send("open midi/song.mid alias BGM"), kMciOk);
    ASSERT_EQ(interpreter.Send("set BGM time format song pointer"), kMciOk);
  }
  // Renders in device-sized blocks and appends to `out`.
  void Render(int frames, std::vector<int16_t>* out = nullptr) {
    std::vector<int16_t> block(2 * kBlock);
    // The length is rounded up to whole blocks: 22050 frames become 44 blocks, 22528 frames.
    // Callers that need an exact length limit their comparison instead.
    for (int done = 0; done < frames; done += kBlock) {
      mixer.Render(block.data(), kBlock);
      if (out != nullptr) out->insert(out->end(), block.begin(), block.end());
    }
  }
  // The answer is in song pointer units because Open sets that format; a reply without digits
  // reads as 0.
  long long Position() {
    std::string reply;
    interpreter.Send("status BGM position", &reply, 15);
    return std::atoll(reply.c_str());
  }

  // Declaration order matters: the interpreter is built from the mixer and the folder, so both
  // must come before it and are destroyed after it.
  TempDir dir;
  Mixer mixer{kRate};
  bool synthLoaded = false;
  Interpreter interpreter{mixer, dir.str(), nullptr};
  std::vector<uint8_t> fileBytes;
  std::shared_ptr<const Song> song;
};

// Renders the whole opened song offline, with the soundfont the rig's mixer loaded. The rig must
// have a synthesiser and an open song by then, as rig.song is null before Open.
std::shared_ptr<const SongPcm> RenderPcm(const Rig& rig) {
  auto pcm = std::make_shared<SongPcm>();
  pcm->rate = kRate;
  std::atomic<bool> cancel{false};
  std::string error;
  bool ok = RenderSongPcm(
      rig.mixer.SoundfontPath(), kRate, rig.song,
      [&](const int16_t* f, int n) {
        // The count is in stereo frames, hence twice as many samples to copy.
        pcm->samples.insert(pcm->samples.end(), f, f + 2 * n);
        return true;
      },
      cancel, &error);
  EXPECT_TRUE(ok) << error;
  return pcm;
}

// Index of the first stereo frame where the two differ by more than `tolerance`, or -1.
long long FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t from, size_t to,
                          int tolerance = 0) {
  // The scan ends at the shorter vector, so -1 means equal as far as both reach, and lengths need
  // a check of their own. Samples are interleaved, so a difference at sample 1025 is reported as
  // frame 512.
  for (size_t i = 2 * from; i < 2 * to && i < a.size() && i < b.size(); ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return static_cast<long long>(i / 2);
  return -1;
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, and from a helper it
// would not end the test.
#define REQUIRE_SOUNDFONT(rig) \
  if (!(rig).synthLoaded) GTEST_SKIP() << "no General MIDI soundfont installed"

TEST(MusicPcm, RenderingEqualsLiveSynthesisSampleForSample) {
  // Both ways the game starts a song: "play" after opening, and "play from 0".
  for (const char* start : {"play BGM", "play BGM from 0"}) {
    SCOPED_TRACE(start);
    Rig rig;
    REQUIRE_SOUNDFONT(rig);
    rig.Open(FixtureSong());
    auto pcm = RenderPcm(rig);
    // The predicted length must match what was really delivered, as the frame counts below are
    // taken from it.
    ASSERT_EQ(pcm->Frames(), SongPcmFrames(*rig.song, kRate));
    rig.Render(300 * kBlock);  // the device runs, and the effects with it, before the music starts
    ASSERT_EQ(rig.interpreter.Send(start), kMciOk);
    std::vector<int16_t> live;
    // Whole blocks may carry the live output past the end of the rendering; the comparison below
    // stops at the rendering's last frame.
    rig.Render(static_cast<int>(pcm->Frames()), &live);
    // Two silent outputs would also be equal, so the sound itself is checked first.
    EXPECT_GT(Rms(pcm->samples.data(), pcm->samples.size()), 0.01) << "the rendering is silent";
    EXPECT_EQ(FirstDifference(live, pcm->samples, 0, pcm->Frames()), -1);
  }
}

TEST(MusicPcm, PositionsStopsAndSeeksAreThoseOfLiveSynthesis) {
  Rig live, cached;
  REQUIRE_SOUNDFONT(live);
  live.Open(FixtureSong());
  cached.Open(FixtureSong());
  auto pcm = RenderPcm(cached);
  cached.mixer.SetSongPcm(cached.song, pcm);
  // Gives the mixer a block in which to take up the PCM before it is asked about it. The song is
  // not playing yet, so the extra block does not shift this rig's position against the other.
  cached.Render(kBlock);
  ASSERT_TRUE(cached.mixer.SongFromPcm());
  // A script of the commands the game sends, with a position query after every block.
  struct Step {
    int block;
    const char* command;
  };
  // Entries must be in block order. Two share block 90, so the seek and the play take effect
  // before the same render. After the seek at block 200 no play follows until 230, so the
  // positions of a song at rest are compared too.
  const Step script[] = {{0, "play BGM"},        {40, "stop BGM"},         {50, "play BGM"},
                         {90, "seek BGM to 16"}, {90, "play BGM"},         {130, "play BGM from 100"},
                         {200, "seek BGM to 4"}, {230, "play BGM from 3"}, {900, "stop BGM"}};
  std::vector<int16_t> a, b;
  size_t next = 0;
  for (int block = 0; block < 1000; ++block) {
    // The index only moves forward, so an entry out of order would hold back all those after it.
    for (; next < std::size(script) && script[next].block == block; ++next) {
      live.interpreter.Send(script[next].command);
      cached.interpreter.Send(script[next].command);
    }
    // Asked after the commands and before the next render, so a seek or a "play from" must show
    // its new position at once.
    ASSERT_EQ(live.Position(), cached.Position()) << "block " << block;
    live.Render(kBlock, &a);
    cached.Render(kBlock, &b);
  }
  // Until the first stop the two play the same samples.
  EXPECT_EQ(FirstDifference(a, b, 0, 40 * kBlock), -1);
  // Once a jump's fade has passed, the PCM plays at the position the song pointer names.
  const size_t from = 130 * kBlock + Sequencer::kFadeOut;
  // Unit 100 is tick 2400, 25 beats or 10 seconds into the song, which is frame 441000.
  const int64_t at = std::llround(live.song->TickToMicros(live.song->UnitsToTicks(100)) * kRate / 1e6);
  std::vector<int16_t> expected(pcm->samples.begin() + 2 * (at + Sequencer::kFadeOut),
                                pcm->samples.begin() + 2 * (at + 60 * kBlock));
  // Both windows skip the same fade after the jump and end 60 blocks after it, so frame n of one
  // belongs to frame n of the other.
  std::vector<int16_t> got(b.begin() + 2 * from, b.begin() + 2 * (130 * kBlock + 60 * kBlock));
  EXPECT_EQ(FirstDifference(got, expected, 0, got.size() / 2), -1);
}

TEST(MusicPcm, JumpsAndTheHandOverFromTheSynthesiserAreSeamless) {
  Rig rig;
  REQUIRE_SOUNDFONT(rig);
  rig.Open(FixtureSong());
  auto pcm = RenderPcm(rig);
  ASSERT_EQ(rig.interpreter.Send("play BGM"), kMciOk);
  std::vector<int16_t> out;
  rig.Render(100 * kBlock, &out);
  // The PCM takes over in the middle of the song: nothing to hear, the synthesiser and the
  // rendering being the same music.
  rig.mixer.SetSongPcm(rig.song, pcm);
  rig.Render(100 * kBlock, &out);
  // Here the two may differ by one sample step; the other comparisons demand equality.
  EXPECT_EQ(FirstDifference(out, pcm->samples, 0, out.size() / 2, 1), -1);

  // A loop jump in the middle of the notes: no step larger than the music's own.
  auto largestStep = [](const std::vector<int16_t>& s, size_t from, size_t to) {
    int largest = 0;
    // Each sample is set against the one before it in the same channel, two places back. Starting
    // one frame after "from" keeps that index valid when "from" is 0.
    for (size_t i = 2 * from + 2; i < 2 * to; ++i) largest = std::max(largest, std::abs(s[i] - s[i - 2]));
    return largest;
  };
  // The largest step anywhere in the song is the limit: a click at a jump would exceed it, while a
  // sharp drum attack does not fail the test.
  int own = largestStep(pcm->samples, 0, pcm->Frames());
  // The lead strikes a note every two units, so 4 and 0 land on the start of a note and 31 lands
  // in the middle of one.
  for (const char* target : {"seek BGM to 4", "seek BGM to 31", "seek BGM to 0"}) {
    SCOPED_TRACE(target);
    size_t jumpAt = out.size() / 2;
    ASSERT_EQ(rig.interpreter.Send(target), kMciOk);
    ASSERT_EQ(rig.interpreter.Send("play BGM"), kMciOk);
    rig.Render(20 * kBlock, &out);
    // The window opens 64 frames before the jump, so the seam between old and new sound lies
    // inside it, and it runs on past the fade.
    EXPECT_LE(largestStep(out, jumpAt - 64, jumpAt + 4 * Sequencer::kFadeOut), own);
  }
}

TEST(MusicPcm, AfterASongFromPcmTheNextSongIsSynthesisedAsEver) {
  Rig rig, fresh;
  REQUIRE_SOUNDFONT(rig);
  rig.Open(FixtureSong());
  // The PCM is set before the song starts, so the synthesiser is not needed for any of it.
  rig.mixer.SetSongPcm(rig.song, RenderPcm(rig));
  ASSERT_EQ(rig.interpreter.Send("play BGM"), kMciOk);
  rig.Render(40 * kBlock);
  rig.mixer.ReleaseInstruments(rig.song.get());  // as the cache does once the PCM plays
  ASSERT_EQ(rig.interpreter.Send("close BGM"), kMciOk);
  // Lets what the closed song left sounding die away before the next one begins.
  rig.Render(10 * kBlock);
  // The next song has no PCM: the resting synthesiser plays it as a fresh one would.
  rig.Open(FixtureSong(81));
  fresh.Open(FixtureSong(81));
  auto expected = RenderPcm(fresh);
  ASSERT_EQ(rig.interpreter.Send("play BGM"), kMciOk);
  std::vector<int16_t> out;
  rig.Render(200 * kBlock, &out);
  // Makes sure that the samples compared below came from the synthesiser and not from PCM left
  // over from the closed song.
  EXPECT_FALSE(rig.mixer.SongFromPcm());
  EXPECT_GT(Rms(out.data(), out.size()), 0.01);
  EXPECT_EQ(FirstDifference(out, expected->samples, 0, out.size() / 2), -1);
}

TEST(MusicPcm, TheDeviceMayRestOnlyWhileNothingSounds) {
  Rig rig;
  int wakes = 0;
  rig.mixer.SetWakeHandler([&] { ++wakes; });
  WriteFile(rig.dir.path() / "wav/shot.wav", MakeWav(kRate, 2, 16, 2000));
  ASSERT_EQ(rig.interpreter.Send("open wav/shot.wav alias wavShot"), kMciOk);
  // Nothing has been played yet, but half a second is too short for the mixer to count as idle;
  // two more seconds of silence are enough.
  rig.Render(kRate / 2);
  EXPECT_FALSE(rig.mixer.Idle()) << "the reverb's tail may still sound";
  rig.Render(2 * kRate);
  EXPECT_TRUE(rig.mixer.Idle());
  // Opening the file may already have woken the device, so only calls after this point count.
  int before = wakes;
  ASSERT_EQ(rig.interpreter.Send("play wavShot notify from 0"), kMciOk);
  EXPECT_GT(wakes, before) << "a change must wake the device";
  // Idle has to turn false before any block is rendered, or a resting device would never fetch the
  // new sound.
  EXPECT_FALSE(rig.mixer.Idle()) << "a change waits to be played";
  rig.Render(kBlock);
  EXPECT_FALSE(rig.mixer.Idle());
}

// ---- the cache folder ----

struct CacheRig : Rig {
  explicit CacheRig(const std::string& folder, int64_t memoryBudget = MusicCache::kDefaultMemoryBudget) {
    cache = std::make_unique<MusicCache>(
        mixer, folder, [this](const std::string& m) { warnings.push_back(m); }, memoryBudget);
    // Replaces the callback set by Rig, so the song must still be stored here, before the pointer
    // is moved on to the cache.
    interpreter.SetSongOpened([this](std::vector<uint8_t> bytes, std::shared_ptr<const Song> s) {
      song = s;
      cache->SongOpened(std::move(bytes), std::move(s));
    });
  }
  // Ends the cache first, while the mixer it works on and the warnings its callback writes to
  // still exist.
  ~CacheRig() { cache.reset(); }
  // Plays on (the worker waits for the audio thread to take the PCM) until the cache is done.
  MusicCache::Source Settle() {
    MusicCache::Source source = MusicCache::Source::None;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Rendering is part of the wait: without it the PCM would never be taken and Done would stay
    // false. The deadline ends the loop after a minute instead of hanging the test run.
    while (!cache->Done(&source) && std::chrono::steady_clock::now() < deadline) {
      Render(kBlock);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return source;
  }
  std::vector<std::string> warnings;
  std::unique_ptr<MusicCache> cache;
};

size_t CountEntries(const std::filesystem::path& folder) {
  size_t n = 0;
  std::error_code ec;
  // With the error code a missing folder counts as 0 entries instead of throwing. Only .flac files
  // count, so other files in the folder do not disturb the totals.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) n += e.path().extension() == ".flac";
  return n;
}

TEST(MusicCacheFolder, RendersOnceKeysByContentAndSurvivesDamage) {
  TempDir home;
  // Only the path is made here; the cache has to create the folder itself.
  const std::filesystem::path folder = home.path() / "soshojin";
  {
    // This rig is destroyed at the end of the block, so a later rig can find the song only on
    // disk.
    CacheRig rig(folder.string());
    REQUIRE_SOUNDFONT(rig);
    rig.Open(FixtureSong());
    EXPECT_EQ(rig.Settle(), MusicCache::Source::Rendered);
    EXPECT_TRUE(rig.mixer.SongFromPcm());
    EXPECT_EQ(CountEntries(folder), 1u);
    EXPECT_TRUE(rig.warnings.empty());
  }
  struct Case {
    const char* what;
    uint8_t program;
    bool damage;
    MusicCache::Source expected;
    size_t entries;
  };
  // The cases build on one another's folder and must run in this order: the second adds the entry
  // for program 81, which the third then damages.
  const Case cases[] = {
      {"the same file again is read back", 80, false, MusicCache::Source::Loaded, 1},
      {"a replaced file makes a new entry", 81, false, MusicCache::Source::Rendered, 2},
      {"a damaged entry is rendered again", 81, true, MusicCache::Source::Rendered, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every entry is cut to half its size, but only the one for program 81 is opened. The count
    // stays at 2 because the new rendering takes the damaged entry's place.
    if (c.damage)
      for (const auto& e : std::filesystem::directory_iterator(folder))
        std::filesystem::resize_file(e.path(), std::filesystem::file_size(e.path()) / 2);
    CacheRig rig(folder.string());
    rig.Open(FixtureSong(c.program));
    EXPECT_EQ(rig.Settle(), c.expected);
    EXPECT_TRUE(rig.mixer.SongFromPcm());
    EXPECT_EQ(CountEntries(folder), c.entries);
    // What plays from the cache is the song as live synthesis plays it.
    Rig live;
    live.Open(FixtureSong(c.program));
    std::vector<int16_t> a, b;
    // Settle has run the mixer for an unknown number of blocks, so both rigs start the song from 0
    // to be comparable.
    rig.interpreter.Send("play BGM from 0");
    live.interpreter.Send("play BGM from 0");
    rig.Render(200 * kBlock, &a);
    live.Render(200 * kBlock, &b);
    EXPECT_EQ(FirstDifference(a, b, 0, a.size() / 2), -1);
  }
}

TEST(MusicCacheFolder, AnUnwritableFolderRendersIntoMemoryAsFarAsItAllowsWithOneWarning) {
  TempDir home;
  const std::filesystem::path blocker = home.path() / "soshojin";
  WriteFile(blocker, {'x'});  // a file where the folder should be
  struct Case {
    const char* what;
    std::string folder;
    // The last case allows 1024, far less than the song needs: its 12.8 seconds are over half a
    // million stereo frames.
    int64_t budget;
    MusicCache::Source expected;
    // Two parts the warning must contain: what is wrong with the folder, and what happens to the
    // music instead.
    const char* warning[2];
  };
  const Case cases[] = {
      {"held in memory",
       blocker.string(),
       MusicCache::kDefaultMemoryBudget,
       MusicCache::Source::InMemory,
       {blocker.c_str(), "rendered into memory"}},
      {"no folder at all",
       "",
       MusicCache::kDefaultMemoryBudget,
       MusicCache::Source::InMemory,
       {"no cache folder", "rendered into memory"}},
      {"too little memory",
       blocker.string(),
       1 << 10,
       MusicCache::Source::None,
       {blocker.c_str(), "synthesised as it plays"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CacheRig rig(c.folder, c.budget);
    REQUIRE_SOUNDFONT(rig);
    const bool held = c.expected == MusicCache::Source::InMemory;
    // Two songs and the first again, each as live synthesis plays it.
    for (uint8_t program : {80, 81, 80}) {
      // On the first pass nothing is open, so the result is not checked; later passes need it to
      // free the alias.
      rig.interpreter.Send("close BGM");
      rig.Open(FixtureSong(program));
      EXPECT_EQ(rig.Settle(), c.expected);
      EXPECT_EQ(rig.mixer.SongFromPcm(), held);
      // Without PCM the song is synthesised anyway, so there is no rendering to compare.
      if (!held) continue;
      Rig live;
      live.Open(FixtureSong(program));
      std::vector<int16_t> a, b;
      rig.interpreter.Send("play BGM from 0");
      live.interpreter.Send("play BGM from 0");
      rig.Render(200 * kBlock, &a);
      live.Render(200 * kBlock, &b);
      EXPECT_EQ(FirstDifference(a, b, 0, a.size() / 2), -1) << "program " << int(program);
    }
    EXPECT_FALSE(std::filesystem::is_directory(blocker));
    // Three songs were opened, yet one warning is allowed. ASSERT stops here on an empty list,
    // which the next line would index.
    ASSERT_EQ(rig.warnings.size(), 1u);
    for (const char* part : c.warning) EXPECT_NE(rig.warnings[0].find(part), std::string::npos) << rig.warnings[0];
  }
}

TEST(MusicCacheFolder, AFolderInPlaceOfAnEntryIsNamedInTheOneWarning) {
  TempDir home;
  const std::filesystem::path folder = home.path() / "soshojin";
  {
    CacheRig rig(folder.string());
    REQUIRE_SOUNDFONT(rig);
    rig.Open(FixtureSong());
    ASSERT_EQ(rig.Settle(), MusicCache::Source::Rendered);
  }
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove(e.path());
    // The child makes the folder non-empty, so a plain remove of the entry's path fails and the
    // cache cannot write its file there.
    std::filesystem::create_directories(e.path() / "inside");
  }
  CacheRig rig(folder.string());
  rig.Open(FixtureSong());
  EXPECT_EQ(rig.Settle(), MusicCache::Source::InMemory);
  EXPECT_TRUE(rig.mixer.SongFromPcm());
  ASSERT_EQ(rig.warnings.size(), 1u);
  EXPECT_NE(rig.warnings[0].find("a folder stands there"), std::string::npos) << rig.warnings[0];
  // The message must not carry an empty pair of brackets where an error text would stand.
  EXPECT_EQ(rig.warnings[0].find("()"), std::string::npos) << rig.warnings[0];
}

TEST(MusicCacheFolder, FollowsXdgCacheHomeThenHome) {
  const char* savedXdg = std::getenv("XDG_CACHE_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied because setenv may invalidate what getenv returned. The old pointers serve below only
  // to tell a variable that was set, even to nothing, from one that was not.
  std::string xdg = savedXdg ? savedXdg : "", homeDir = savedHome ? savedHome : "";
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_CACHE_HOME counts as not set, and null stands for a variable removed.
  // With neither variable the result is empty, the "no folder at all" case of the test above.
  const Case cases[] = {{"/cache-home", "/player", "/cache-home/soshojin"},
                        {"", "/player", "/player/.cache/soshojin"},
                        {"relative/ignored", "/player", "/player/.cache/soshojin"},
                        {nullptr, nullptr, ""}};
  for (const Case& c : cases) {
    if (c.xdg) setenv("XDG_CACHE_HOME", c.xdg, 1);
    else unsetenv("XDG_CACHE_HOME");
    if (c.home) setenv("HOME", c.home, 1);
    else unsetenv("HOME");
    EXPECT_EQ(MusicCacheFolder(), c.expected);
  }
  if (savedXdg) setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
  else unsetenv("XDG_CACHE_HOME");
  if (savedHome) setenv("HOME", homeDir.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
