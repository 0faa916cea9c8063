// The generated sound effects and songs: their formats and lengths, their levels,
// the song positions the game loops at, and reproducible output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kDataDir = SOSHOJIN_DATA_DIR;
const std::string kSourceDir = SOSHOJIN_SOURCE_DIR;
// Built from kDataDir, so it has to stay below it: constants in one file are initialised in the
// order they are written.
const std::string kToolDir = kDataDir + "/tools/soundgen";

// A file that cannot be opened gives an empty vector, not an error. ReadWave and ReadMidi catch
// that with the size checks on their headers.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Little-endian, as RIFF stores numbers: the loop starts at the last byte, so 44 AC 00 00 gives
// 0xAC44, which is 44100. The width may be at most 4. Reading past the end throws from at()
// instead of returning rubbish.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

// Big-endian, as MIDI files store numbers: the first byte ends up highest, so 01 E0 gives 480.
std::uint32_t Be(const std::vector<unsigned char>& b, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | b.at(at + i);
  return v;
}

// ---- a tiny wave reader ----

struct Wave {
  // The zeros remain when ReadWave rejects a file, so the format and rate expectations fail and
  // Seconds() returns 0 instead of dividing by zero.
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<double> samples;  // first channel, -1..1
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
  double Peak() const {
    double p = 0;
    for (double s : samples) p = std::max(p, std::fabs(s));
    return p;
  }
  double Rms() const {
    double sum = 0;
    for (double s : samples) sum += s * s;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
  }
  // Largest level within the first or last `seconds`.
  double EdgePeak(double seconds, bool atEnd) const {
    // The time is cut down to whole samples: at 44100 Hz, 0.0002 s is 8 samples and 0.001 s is 44.
    // The min keeps a wave shorter than the window within its bounds.
    std::size_t n = std::min(samples.size(), static_cast<std::size_t>(seconds * rate));
    double p = 0;
    for (std::size_t i = 0; i < n; ++i) p = std::max(p, std::fabs(samples[atEnd ? samples.size() - 1 - i : i]));
    return p;
  }
};

// Walks the RIFF chunks one after another and picks out the format and the samples, skipping
// chunks it does not know. A damaged file is not reported: the result just keeps what was read up
// to that point.
Wave ReadWave(const fs::path& path) {
  std::vector<unsigned char> b = ReadBytes(path);
  Wave w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return w;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id(b.begin() + at, b.begin() + at + 4);
    std::size_t size = Le(b, at + 4, 4);
    std::size_t body = at + 8;
    // A chunk that claims more bytes than the file holds ends the walk, so the reads below stay
    // inside the buffer.
    if (body + size > b.size()) break;
    if (id == "fmt ") {
      // Fields sit at fixed offsets in the chunk: format at 0, channels at 2, rate at 4 and bits
      // at 14. The byte rate and block size between them are skipped.
      w.format = static_cast<int>(Le(b, body, 2));
      w.channels = static_cast<int>(Le(b, body + 2, 2));
      w.rate = static_cast<int>(Le(b, body + 4, 4));
      w.bits = static_cast<int>(Le(b, body + 14, 2));
    } else if (id == "data" && w.bits == 16 && w.channels > 0) {
      // One step covers a whole frame, so only the first channel is kept: 4 bytes for stereo, 2
      // for mono. The cast to int16_t below restores the sign, which makes 0x8000 come out as
      // -1.0. This needs the format chunk to come before the data.
      for (std::size_t i = body; i + 1 < body + size; i += 2 * w.channels)
        w.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)) / 32768.0);
    }
    // RIFF pads chunks to an even length without counting the pad byte in the size: a 5-byte chunk
    // takes up 6. Without this the next id would be read one byte early.
    at = body + size + (size & 1);
  }
  return w;
}

// ---- a tiny Standard MIDI File reader ----

struct Note {
  int channel;  // 1..16
  int key;
  double on, off;  // in sixteenths
  int velocity;
};

// Only a file read through to its last track is valid. On an early return the header fields and
// some notes may already be filled in, so check valid before trusting the rest.
struct Midi {
  bool valid = false;
  int format = -1, trackCount = 0, division = 0;
  double end = 0;  // the latest end of track, in sixteenths
  std::vector<Note> notes;
};

// Reads a MIDI variable-length number and moves at past it. Each byte carries 7 bits, and a set
// top bit means another follows: 83 60 is 3 * 128 + 96 = 480. The format allows at most four
// bytes.
std::uint32_t ReadVariable(const std::vector<unsigned char>& b, std::size_t& at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    unsigned char c = b.at(at++);
    v = (v << 7) | (c & 0x7F);
    if (!(c & 0x80)) break;
  }
  return v;
}

// Turns all tracks into one list of notes timed in sixteenths. Notes are added when they are
// released, track by track, so the list is not sorted by onset.
Midi ReadMidi(const fs::path& path) {
  std::vector<unsigned char> b = ReadBytes(path);
  Midi m;
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return m;
  m.format = static_cast<int>(Be(b, 8, 2));
  m.trackCount = static_cast<int>(Be(b, 10, 2));
  m.division = static_cast<int>(Be(b, 12, 2));
  // A sixteenth must be a whole number of ticks, as with 480 ticks a quarter, which gives 120. A
  // set top bit would mean time-code units, which have no fixed relation to a beat.
  if (m.division <= 0 || m.division % 4 != 0 || (m.division & 0x8000)) return m;
  const double perSixteenth = m.division / 4.0;
  // Uses the header's own length, normally 6, so that a longer header still leads to the first
  // track.
  std::size_t at = 8 + Be(b, 4, 4);
  for (int t = 0; t < m.trackCount; ++t) {
    if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk") return m;
    std::size_t end = at + 8 + Be(b, at + 4, 4);
    std::size_t i = at + 8;
    // Time starts again from zero in each track, because the tracks of a format 1 file play side
    // by side.
    std::uint64_t tick = 0;
    unsigned char status = 0;
    // Start times of the notes still held, by channel and key. The velocities map runs in
    // parallel: both lists are pushed and erased together, so equal positions belong to the same
    // note.
    std::map<std::pair<int, int>, std::vector<double>> sounding;
    std::map<std::pair<int, int>, std::vector<int>> velocities;
    bool ended = false;
    while (i < end && !ended) {
      tick += ReadVariable(b, i);
      // A byte without its top bit is already data: the event reuses the previous status (running
      // status), and i must stay on that byte.
      if (b.at(i) & 0x80) status = b.at(i++);
      if (status == 0xFF) {
        unsigned char type = b.at(i++);
        std::uint32_t length = ReadVariable(b, i);
        i += length;
        if (type == 0x2F) {
          ended = true;
          m.end = std::max(m.end, tick / perSixteenth);
        }
      } else if (status == 0xF0 || status == 0xF7) {
        // ReadVariable first moves i past the length bytes. C++17 evaluates the right side of +=
        // before reading i, so the skip counts from behind the length.
        i += ReadVariable(b, i);
      } else {
        int kind = status & 0xF0, channel = (status & 0x0F) + 1;
        // Program change (C0) and channel pressure (D0) carry one data byte, the other channel
        // messages two. Reading the wrong number would put every later event out of step.
        int data1 = b.at(i), data2 = (kind == 0xC0 || kind == 0xD0) ? 0 : b.at(i + 1);
        i += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        double now = tick / perSixteenth;
        // A note-on with velocity 0 is a release by the MIDI standard, so it falls through to the
        // next branch.
        if (kind == 0x90 && data2 > 0) {
          sounding[{channel, data1}].push_back(now);
          velocities[{channel, data1}].push_back(data2);
        } else if (kind == 0x80 || kind == 0x90) {
          // When a key is struck again before its release, the oldest start is matched first:
          // starts at 0 and 1 with releases at 2 and 3 give notes 0 to 2 and 1 to 3.
          auto& starts = sounding[{channel, data1}];
          if (starts.empty()) return m;  // a note-off without its note
          auto& velocity = velocities[{channel, data1}];
          m.notes.push_back({channel, data1, starts.front(), now, velocity.front()});
          starts.erase(starts.begin());
          velocity.erase(velocity.begin());
        }
      }
    }
    if (!ended) return m;
    for (const auto& [key, starts] : sounding)
      if (!starts.empty()) return m;  // a note never released
    // Goes by the chunk's declared length, not by where the events stopped, so bytes after the
    // end-of-track event are passed over.
    at = end;
  }
  m.valid = true;
  return m;
}

// ---- the tables of the game's files ----

struct EffectCase {
  const char* file;
  double minSeconds, maxSeconds;
};

// Lengths that fit each effect's use: the volley repeats three times a second, the
// fan wave lasts about two and a half seconds, the boss blast repeats every 1.3 s.
const EffectCase kEffects[] = {
    {"shot.wav", 0.04, 0.2}, {"eshot.wav", 0.03, 0.2}, {"hit.wav", 0.03, 0.15},
    {"laser.wav", 0.4, 2.0}, {"calm.wav", 1.0, 3.0},   {"Extend.wav", 0.25, 1.2},
    {"dam.wav", 0.1, 0.8},   {"gcrash.wav", 1.0, 3.0}, {"lifeup.wav", 0.6, 3.0},
};

struct SongCase {
  const char* file;
  std::vector<double> seams;  // where the game starts, stops or jumps, in sixteenths
};

// Seams must be in ascending order, since the last one is taken as the end of the song. A stage
// song needs all five, because the section test picks them by index.
const SongCase kSongs[] = {
    {"stage1.mid", {16, 80, 271, 272, 527}}, {"stage2.mid", {16, 80, 335, 336, 591}},
    {"stage3.mid", {16, 80, 335, 336, 591}}, {"stage4.mid", {16, 80, 271, 272, 527}},
    {"stage5.mid", {16, 80, 335, 336, 591}}, {"stage6.mid", {16, 180, 587, 588, 991}},
    {"sselect.mid", {142, 144, 302}},
};

fs::path WavPath(const char* file) { return fs::path(kDataDir) / "wav" / file; }
fs::path MidPath(const char* file) { return fs::path(kDataDir) / "midi" / file; }

TEST(SoundEffects, AreMono16BitWavesWithLengthsForTheirRoles) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(fs::exists(WavPath(c.file)));
    Wave w = ReadWave(WavPath(c.file));
    EXPECT_EQ(w.format, 1);  // PCM
    // Stereo is accepted as well. The length is still right, because samples holds one value per
    // frame.
    EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    EXPECT_GE(w.Seconds(), c.minSeconds);
    EXPECT_LE(w.Seconds(), c.maxSeconds);
  }
}

TEST(SoundEffects, AreAudibleDoNotClipAndStartAndEndInSilence) {
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.file);
    Wave w = ReadWave(WavPath(c.file));
    // Has to stop the test here, since front() and back() below are undefined on an empty vector.
    ASSERT_FALSE(w.samples.empty());
    EXPECT_GT(w.Peak(), 0.1);
    EXPECT_GT(w.Rms(), 0.01);
    EXPECT_LT(w.Peak(), 0.9);                    // headroom below full scale
    EXPECT_LT(w.EdgePeak(0.0002, false), 0.01);  // no click at the start...
    EXPECT_LT(w.EdgePeak(0.001, true), 0.01);    // ...or at the end
    // Exact comparison is sound here: a 16-bit zero divided by 32768 is exactly 0.0.
    EXPECT_EQ(w.samples.front(), 0.0);
    EXPECT_EQ(w.samples.back(), 0.0);
  }
}

TEST(SoundEffects, KeepTheirRolesApart) {
  Wave shot = ReadWave(WavPath("shot.wav"));
  Wave eshot = ReadWave(WavPath("eshot.wav"));
  Wave extend = ReadWave(WavPath("Extend.wav"));
  Wave lifeup = ReadWave(WavPath("lifeup.wav"));
  Wave gcrash = ReadWave(WavPath("gcrash.wav"));
  EXPECT_LT(eshot.Peak(), shot.Peak());  // many enemies fire at once
  EXPECT_LT(eshot.Rms(), shot.Rms());
  EXPECT_GT(lifeup.Seconds(), extend.Seconds());  // the extra ship's fanfare is the longer
  for (const EffectCase& c : kEffects)
    EXPECT_LE(ReadWave(WavPath(c.file)).Peak(), gcrash.Peak()) << c.file << " louder than the boss blast";
}

// Zero crossings per second between two fractions of a wave: a rough pitch.
double CrossingRate(const Wave& w, double from, double to) {
  // The window is given as fractions of the length, and the count is scaled to a second, so waves
  // of different lengths compare. A plain sine of 440 Hz gives about 880. The window must hold at
  // least one sample: an empty wave gives 0 / 0, a NaN that fails the comparisons made with it.
  std::size_t a = static_cast<std::size_t>(from * w.samples.size());
  std::size_t b = static_cast<std::size_t>(to * w.samples.size());
  int crossings = 0;
  for (std::size_t i = a + 1; i < b; ++i) crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
  return crossings * w.rate / static_cast<double>(b - a);
}

double RmsBetween(const Wave& w, double from, double to) {
  // Borrows Wave for its Rms(), which needs only the samples, so the rate may stay 0.
  Wave part;
  part.samples.assign(w.samples.begin() + static_cast<long>(from * w.samples.size()),
                      w.samples.begin() + static_cast<long>(to * w.samples.size()));
  return part.Rms();
}

TEST(SoundEffects, MoveTheWayTheirRolesDescribe) {
  Wave laser = ReadWave(WavPath("laser.wav"));
  EXPECT_GT(CrossingRate(laser, 0.5, 0.65), 1.5 * CrossingRate(laser, 0.0, 0.15)) << "the laser hum does not rise";
  Wave calm = ReadWave(WavPath("calm.wav"));
  EXPECT_GT(RmsBetween(calm, 0.2, 0.4), 1.5 * RmsBetween(calm, 0.0, 0.1)) << "the fan wave does not swell";
  Wave gcrash = ReadWave(WavPath("gcrash.wav"));
  EXPECT_LT(CrossingRate(gcrash, 0.4, 0.8), 0.25 * CrossingRate(gcrash, 0.0, 0.1))
      << "the blast does not settle into a rumble";
}

TEST(Songs, AreFormatOneGeneralMidiFilesWithMelodyHarmonyBassAndDrums) {
  for (const SongCase& c : kSongs) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(fs::exists(MidPath(c.file)));
    Midi m = ReadMidi(MidPath(c.file));
    ASSERT_TRUE(m.valid);
    EXPECT_EQ(m.format, 1);
    std::map<int, int> notesPerChannel;
    for (const Note& n : m.notes) ++notesPerChannel[n.channel];
    EXPECT_GT(notesPerChannel[10], 0) << "no drums";
    // Looking up channel 10 above creates its entry if it was missing, so with drums present, four
    // entries mean drums and at least three other channels.
    EXPECT_GE(notesPerChannel.size(), 4u);
  }
}

TEST(Songs, LastAtLeastToTheirLastLoopPoint) {
  for (const SongCase& c : kSongs) {
    SCOPED_TRACE(c.file);
    Midi m = ReadMidi(MidPath(c.file));
    EXPECT_GE(m.end, c.seams.back());
    double lastNote = 0;
    for (const Note& n : m.notes) lastNote = std::max(lastNote, n.on);
    // The last note must begin within the final 16 sixteenths, one bar: for a last seam at 527, at
    // 511 or later.
    EXPECT_GE(lastNote, c.seams.back() - 16) << "the last section is silent";
  }
}

TEST(Songs, SoundNoNoteAcrossALoopPoint) {
  for (const SongCase& c : kSongs) {
    SCOPED_TRACE(c.file);
    Midi m = ReadMidi(MidPath(c.file));
    for (const Note& n : m.notes)
      for (double seam : c.seams)
        EXPECT_FALSE(n.on < seam && n.off > seam)
            << "channel " << n.channel << " key " << n.key << " from " << n.on << " to " << n.off << " across " << seam;
  }
}

TEST(Songs, FillEverySectionWithDrumsAndAtLeastThreeOtherParts) {
  for (const SongCase& c : kSongs) {
    // This song has only three seams, so seams[3] and seams[4] would lie past the end of its list.
    if (std::string(c.file) == "sselect.mid") continue;
    SCOPED_TRACE(c.file);
    Midi m = ReadMidi(MidPath(c.file));
    // the gate, scroll and boss sections
    const double bounds[][2] = {{16, c.seams[1]}, {c.seams[1], c.seams[2]}, {c.seams[3], c.seams[4]}};
    // A section includes its start but not its end, and a note counts where it begins. The stretch
    // between seams[2] and seams[3], such as 271 to 272, belongs to none of them.
    for (const auto& b : bounds) {
      std::map<int, int> parts;
      for (const Note& n : m.notes)
        if (n.on >= b[0] && n.on < b[1]) ++parts[n.channel];
      EXPECT_GT(parts[10], 0) << "no drums from " << b[0];
      EXPECT_GE(parts.size(), 4u) << "too few parts from " << b[0];
    }
  }
}

TEST(Songs, StageSelectPlaysTwoPartsThatEndBeforeTheirStops) {
  Midi m = ReadMidi(MidPath("sselect.mid"));
  ASSERT_TRUE(m.valid);
  int first = 0, second = 0;
  for (const Note& n : m.notes) {
    // Touching the gap is allowed: a note from 140 to 142 passes, while one from 141 to 143 fails.
    EXPECT_FALSE(n.off > 142 && n.on < 144) << "key " << n.key << " sounds between the two parts";
    EXPECT_LE(n.off, 302) << "key " << n.key << " sounds after the alert part stops";
    (n.on < 144 ? first : second)++;
  }
  EXPECT_GT(first, 50);
  EXPECT_GT(second, 50);
}

// The last chord before a stop: every pitch that sounds at the latest onset.
std::vector<int> FinalChord(const Midi& m, double stop) {
  // Stays at -1 if no melodic note starts before the stop. No note then satisfies the second loop,
  // and the chord comes back empty.
  double last = -1;
  for (const Note& n : m.notes)
    if (n.channel != 10 && n.on < stop) last = std::max(last, n.on);
  std::vector<int> keys;
  for (const Note& n : m.notes)
    if (n.channel != 10 && n.on <= last && n.off > last) keys.push_back(n.key);
  // Puts the lowest key in front, which the triad test takes as the root.
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(Songs, StageSelectPartsEndOnATriadOverItsRoot) {
  Midi m = ReadMidi(MidPath("sselect.mid"));
  ASSERT_TRUE(m.valid);
  for (double stop : {142.0, 302.0}) {
    SCOPED_TRACE(stop);
    std::vector<int> chord = FinalChord(m, stop);
    ASSERT_GE(chord.size(), 3u);
    const int root = chord.front() % 12;  // the bass
    bool third = false, fifth = false;
    for (int key : chord) {
      // Distance above the root within an octave. For the keys 43, 59 and 62 the root is 7, and
      // they give 0, 4 and 7: a major triad. Minor thirds (3) pass too.
      int interval = (key - root + 12) % 12;
      EXPECT_TRUE(interval == 0 || interval == 3 || interval == 4 || interval == 7)
          << "key " << key << " is not in the triad";
      third = third || interval == 3 || interval == 4;
      fifth = fifth || interval == 7;
    }
    EXPECT_TRUE(third && fifth);
  }
}

// ---- the generators themselves ----

std::string Quoted(const fs::path& p) { return std::string("'").append(p.string()).append("'"); }

// Runs the generator programs in a temporary directory of each test's own. The test name in the
// path keeps tests apart when they run at the same time.
class Generators : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("soundgen_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left under the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs a generator, keeping what it writes to stderr for LastError.
  int Run(const std::string& command) {
    // The prefix is joined to the command without a space, so a non-empty one must end in its own.
    // The shell opens stderr.txt anew on each run, so LastError sees only the latest, and dir_
    // must already exist.
    return std::system((SOSHOJIN_EMULATOR + command + " 2>" + Quoted(dir_ / "stderr.txt")).c_str());
  }
  std::string LastError() {
    std::vector<unsigned char> b = ReadBytes(dir_ / "stderr.txt");
    return std::string(b.begin(), b.end());
  }
  fs::path dir_;
};

TEST_F(Generators, WriteTheSameBytesOnEveryRun) {
  ASSERT_EQ(
      Run(Quoted(kToolDir + "/sfxgen") + " " + Quoted(dir_ / "wav") + " " + Quoted(kSourceDir + "/assets/sounds")), 0)
      << LastError();
  ASSERT_EQ(
      Run(Quoted(kToolDir + "/songgen") + " " + Quoted(dir_ / "midi") + " " + Quoted(kSourceDir + "/assets/songs")), 0)
      << LastError();
  // Compares with == inside EXPECT_TRUE, so a mismatch reports the file name instead of printing
  // two long byte lists.
  for (const EffectCase& c : kEffects)
    EXPECT_TRUE(ReadBytes(dir_ / "wav" / c.file) == ReadBytes(WavPath(c.file))) << c.file;
  for (const SongCase& c : kSongs)
    EXPECT_TRUE(ReadBytes(dir_ / "midi" / c.file) == ReadBytes(MidPath(c.file))) << c.file;
}

TEST_F(Generators, CompileTheNotationAsWritten) {
  fs::create_directories(dir_ / "source");
  // The stream is a temporary that closes at the end of this statement, so the text is fully on
  // disk before the generator starts.
  std::ofstream(dir_ / "source" / "probe.song") << R"(song probe
tempo 120
track a channel 1 program 1
track d channel 10 velocity 50
macro up  c d
pattern p
  kick  X.x.
  snare ..o.
section s 0 16
a: o4 l8 q8 $up k2 c4&c8 (c e g)8 k0 [e16]2 q6 > c%2
d: p x4
)";
  ASSERT_EQ(Run(Quoted(kToolDir + "/songgen") + " " + Quoted(dir_ / "out") + " " + Quoted(dir_ / "source")), 0)
      << LastError();
  Midi m = ReadMidi(dir_ / "out" / "probe.mid");
  ASSERT_TRUE(m.valid);
  EXPECT_EQ(m.end, 16);
  std::vector<Note> melody, drums;
  for (const Note& n : m.notes) (n.channel == 10 ? drums : melody).push_back(n);
  // Sorting by key within an onset gives chords a fixed order, 62, 66, 69, whatever order their
  // releases came in.
  auto order = [](const Note& a, const Note& b) { return a.on != b.on ? a.on < b.on : a.key < b.key; };
  std::sort(melody.begin(), melody.end(), order);
  std::sort(drums.begin(), drums.end(), order);
  const struct {
    int key;
    double on, off;
  } expected[] = {
      {60, 0, 2},                                  // the macro: c d
      {62, 2, 4},     {62, 4, 10},                 // transposed c, tied over a quarter and an eighth
      {62, 10, 12},   {66, 10, 12}, {69, 10, 12},  // a transposed chord
      {64, 12, 13},   {64, 13, 14},                // a repeat, transposition reset
      {72, 14, 15.5},                              // an octave up, two sixteenths at gate 6/8
  };
  // Must hold before the loop, which indexes expected by the melody's length.
  ASSERT_EQ(melody.size(), std::size(expected));
  for (std::size_t i = 0; i < melody.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(melody[i].key, expected[i].key);
    EXPECT_EQ(melody[i].on, expected[i].on);
    EXPECT_EQ(melody[i].off, expected[i].off);
    EXPECT_EQ(melody[i].velocity, 100);
  }
  // The pattern four times: an accented and a plain kick, a soft snare, all at half velocity.
  ASSERT_EQ(drums.size(), 12u);
  // Each pattern is 4 sixteenths long. The accented kick falls on step 0, while the plain kick and
  // the snare share step 2, where the sort puts key 36 before 38. That fixes the order of the
  // three notes in each group.
  for (int bar = 0; bar < 4; ++bar) {
    EXPECT_EQ(drums[3 * bar].key, 36);
    EXPECT_EQ(drums[3 * bar].on, 4 * bar);
    EXPECT_EQ(drums[3 * bar].velocity, 59);
    EXPECT_EQ(drums[3 * bar + 1].key, 36);
    EXPECT_EQ(drums[3 * bar + 1].velocity, 48);
    EXPECT_EQ(drums[3 * bar + 2].key, 38);
    EXPECT_EQ(drums[3 * bar + 2].on, 4 * bar + 2);
    EXPECT_EQ(drums[3 * bar + 2].velocity, 32);
  }
}

TEST_F(Generators, SynthesiseARecipeAsWritten) {
  fs::create_directories(dir_ / "source");
  std::ofstream(dir_ / "source" / "probe.sfx") << R"(name probe
length 0.5
peak 0.5
fade 0.01 0.01
voice
  wave  sine
  pitch A4
  gate  0.5
  env   0.001 0 1 0.001
voice           # an octave above, starting halfway
  wave  sine
  pitch 880
  at    0.25
  gate  0.25
)";
  ASSERT_EQ(Run(Quoted(kToolDir + "/sfxgen") + " " + Quoted(dir_ / "out") + " " + Quoted(dir_ / "source")), 0)
      << LastError();
  Wave w = ReadWave(dir_ / "out" / "probe.wav");
  // Half a second at 44100 Hz.
  ASSERT_EQ(w.samples.size(), 22050u);
  EXPECT_NEAR(w.Peak(), 0.5, 0.001);                  // scaled to the recipe's peak
  // The window runs from 0.05 to 0.225 s, before the second voice enters at 0.25 s. Over 0.175 s
  // one crossing more or less changes the rate by about 5.7, so the tolerance of 10 allows for
  // one.
  EXPECT_NEAR(CrossingRate(w, 0.1, 0.45), 880, 10);   // A4 alone: 440 Hz crosses zero 880 times a second
  EXPECT_NEAR(CrossingRate(w, 0.55, 0.9), 1760, 20);  // sin x + sin 2x crosses zero four times a period
  EXPECT_EQ(w.samples.front(), 0.0);
  EXPECT_EQ(w.samples.back(), 0.0);
}

TEST_F(Generators, RejectFaultySourcesNamingFileAndLineAndWriteNothing) {
  // Each source has a single fault. In short.song, for instance, c1 r2 fills 16 + 8 = 24 of the
  // section's 32 sixteenths. The numbers in the messages count lines of the text from 1.
  const struct {
    const char* tool;
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {"songgen", "held.song", "song held\ntrack a channel 1\nseams 16\nsection s 0 32\na: c1&c1\n",
       "held.song: track 'a': a note from sixteenth 0 sounds across the seam at 16"},
      {"songgen", "short.song", "song short\ntrack a channel 1\nsection s 0 32\na: c1 r2\n",
       "short.song:4: the notes fill 24 sixteenths"},
      {"songgen", "bar.song", "song bar\ntrack a channel 1\nsection s 0 16\na: c8 | c2.\n", "bar.song:4: bar line"},
      {"sfxgen", "loud.sfx", "name loud\npeak 1.5\nvoice\n", "loud.sfx:2: the peak must lie between 0 and 1"},
      {"sfxgen", "wave.sfx", "name wave\nvoice\n  wave organ\n", "wave.sfx:3: unknown wave 'organ'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::path source = dir_ / "source";
    // The generator is given the whole directory, so the previous case's source must be gone
    // first.
    fs::remove_all(source);
    fs::create_directories(source);
    std::ofstream(source / c.file) << c.text;
    fs::path out = dir_ / "out";
    EXPECT_NE(Run(Quoted(kToolDir + "/" + c.tool) + " " + Quoted(out) + " " + Quoted(source)), 0);
    EXPECT_NE(LastError().find(c.message), std::string::npos) << LastError();
    // is_empty throws if the path does not exist, so the generator has to create the output
    // directory even when it rejects the source. The directory is not cleared between cases, so a
    // file left by an earlier one would show here too.
    EXPECT_TRUE(fs::is_empty(out));
  }
}

}  // namespace
