// Reads a song file: header lines, tracks, macros, drum patterns and sections, and
// compiles every section of every track into MIDI events.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "mml_compiler.h"
#include "song.h"
#include "source_text.h"

namespace soundgen {
namespace {

// General MIDI drum keys by the names used in pattern rows.
const std::map<std::string, int>& DrumKeys() {
  // Static, so that each call returns the same map: ReadPattern compares an iterator from one call
  // with the end() of another.
  static const std::map<std::string, int> keys = {
      {"kick", 36},    {"kick2", 35},   {"rim", 37},   {"snare", 38}, {"clap", 39},  {"snare2", 40},  {"tom6", 41},
      {"chh", 42},     {"tom5", 43},    {"phh", 44},   {"tom4", 45},  {"ohh", 46},   {"tom3", 47},    {"tom2", 48},
      {"crash", 49},   {"tom1", 50},    {"ride", 51},  {"china", 52}, {"bell", 53},  {"tamb", 54},    {"splash", 55},
      {"cowbell", 56}, {"crash2", 57},  {"ride2", 59}, {"bongo", 60}, {"conga", 63}, {"timbale", 65}, {"agogo", 67},
      {"shaker", 70},  {"whistle", 72}, {"guiro", 74}, {"clave", 75}, {"block", 76}, {"triangle", 81}};
  return keys;
}

struct DrumHit {
  int offset = 0;  // sixteenths from the pattern start
  int key = 36;
  int velocity = 96;
};

// The length is stored apart from the hits because rests leave no hit: `x...` has one hit but
// lasts four sixteenths.
struct DrumPattern {
  int length = 0;  // sixteenths
  std::vector<DrumHit> hits;
};

// Raw text, kept until the whole file is read, because it may use macros and patterns defined
// further down. The line numbers let later errors point to the source.
struct TrackText {
  std::vector<std::pair<int, std::string>> lines;  // line number, text
};

struct PendingSection {
  Section section;
  int line = 0;
  std::map<std::string, TrackText> texts;
};

// Zero is a rest and -1 marks a character that is no step, so callers must tell the two apart.
int VelocityOfMark(char mark) {
  switch (mark) {
    case 'X': return 118;
    case 'x': return 96;
    case 'o': return 64;
    case '.':
    case '-': return 0;
    default: return -1;
  }
}

// Expands the meter line into one entry per bar and demands that the bars fill the section
// exactly. `4/4 x8 3/4 x3` gives 8 * 16 + 3 * 12 = 164 sixteenths, so the section must be 164
// long.
std::vector<Meter> ParseMeters(const std::string& path, const SourceLine& line, int length) {
  // meter 4/4 x8 3/4 x3  (a meter, optionally followed by its number of bars)
  std::vector<Meter> bars;
  for (std::size_t i = 1; i < line.words.size(); ++i) {
    const std::string& w = line.words[i];
    std::size_t slash = w.find('/');
    if (slash == std::string::npos) Fail(path, line.number, "'" + w + "' is not a meter such as 3/4");
    Meter m;
    m.beats = ParseInteger(path, line.number, w.substr(0, slash));
    m.unit = ParseInteger(path, line.number, w.substr(slash + 1));
    // These units divide 16, so Sixteenths() stays a whole number: 7/8 gives 7 * 16 / 8 = 14.
    if (m.beats < 1 || (m.unit != 2 && m.unit != 4 && m.unit != 8 && m.unit != 16))
      Fail(path, line.number, "meter '" + w + "' cannot be written");
    int count = 1;
    if (i + 1 < line.words.size() && line.words[i + 1][0] == 'x') {
      count = ParseInteger(path, line.number, line.words[i + 1].substr(1));
      ++i;
    }
    for (int n = 0; n < count; ++n) bars.push_back(m);
  }
  int total = 0;
  for (const Meter& m : bars) total += m.Sixteenths();
  if (total != length)
    Fail(path, line.number,
         "the bars add up to " + std::to_string(total) + " sixteenths, the section has " + std::to_string(length));
  return bars;
}

MidiEvent Event(std::int64_t tick, int order, std::vector<unsigned char> bytes) {
  MidiEvent e;
  e.tick = tick;
  e.order = order;
  e.bytes = std::move(bytes);
  return e;
}

MidiEvent MetaText(std::int64_t tick, unsigned char type, const std::string& text) {
  std::vector<unsigned char> bytes = {0xFF, type};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return Event(tick, 1, bytes);
}

// The note-on and note-off must stay next to each other, in this order, because CheckSeams takes
// the event after a note-on as its end. The order values 2 and 0 place a note's end before a new
// start at the same tick.
void AddNote(Track& track, std::int64_t on, std::int64_t off, int note, int velocity) {
  unsigned char ch = static_cast<unsigned char>(track.channel - 1);
  track.events.push_back(Event(
      on, 2,
      {static_cast<unsigned char>(0x90 | ch), static_cast<unsigned char>(note), static_cast<unsigned char>(velocity)}));
  track.events.push_back(Event(off, 0, {static_cast<unsigned char>(0x80 | ch), static_cast<unsigned char>(note), 64}));
}

// Every section restates each track's instrument and mix, so that a seek into any
// section finds the channels set up whatever the player skipped.
void AddSetup(Track& track, std::int64_t tick) {
  // Channels are written 1 to 16, but the status byte carries 0 to 15 in its low four bits.
  unsigned char ch = static_cast<unsigned char>(track.channel - 1);
  auto cc = [&](int controller, int value) {
    track.events.push_back(Event(tick, 1,
                                 {static_cast<unsigned char>(0xB0 | ch), static_cast<unsigned char>(controller),
                                  static_cast<unsigned char>(value)}));
  };
  // Zero means that no program was given, so none is sent. Written programs count from 1, MIDI's
  // from 0.
  if (track.setup.program > 0)
    track.events.push_back(
        Event(tick, 1, {static_cast<unsigned char>(0xC0 | ch), static_cast<unsigned char>(track.setup.program - 1)}));
  cc(7, track.setup.volume);
  cc(10, track.setup.pan);
  cc(91, track.setup.reverb);
  cc(93, track.setup.chorus);
}

// Works in two stages. First all lines are read into tracks, macros, patterns and sections with
// raw text; then each section is compiled in song order. Macros and patterns may therefore be
// defined after the section text that uses them, while tracks must be declared before the first
// section. One reader serves one song, since its state is never cleared.
class SongReader {
 public:
  explicit SongReader(const std::string& path) : path_(path) {}

  Song Read() {
    std::vector<SourceLine> lines = ReadSourceLines(path_);
    // ReadLine returns the last line it used, so that a pattern's rows are not read again as lines
    // of their own.
    for (std::size_t i = 0; i < lines.size(); ++i) i = ReadLine(lines, i);
    if (song_.name.empty()) Fail(path_, 0, "the song has no 'song' line naming its output");
    if (sections_.empty()) Fail(path_, 0, "the song has no section");
    if (song_.tracks.empty()) Fail(path_, 0, "the song has no track");
    for (PendingSection& s : sections_) {
      // Compiled before it is copied, because CompileSection fills in a missing tempo and missing
      // bars.
      CompileSection(s);
      song_.sections.push_back(s.section);
    }
    // Needs the compiled notes and the end of the last section, so it runs last.
    CheckSeams();
    return song_;
  }

 private:
  [[noreturn]] void Error(int line, const std::string& message) const { Fail(path_, line, message); }

  int Value(const SourceLine& line, std::size_t i, int low, int high) const {
    if (i >= line.words.size()) Error(line.number, "'" + line.words[0] + "' needs more values");
    int v = ParseInteger(path_, line.number, line.words[i]);
    if (v < low || v > high)
      Error(line.number,
            "'" + line.words[i] + "' must lie from " + std::to_string(low) + " to " + std::to_string(high));
    return v;
  }

  static std::string RestOfLine(const SourceLine& line, const std::string& after) {
    std::size_t at = line.text.find(after);
    std::string rest = line.text.substr(at + after.size());
    std::size_t first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? "" : rest.substr(first);
  }

  Track* FindTrack(const std::string& name) {
    for (Track& t : song_.tracks)
      if (t.name == name) return &t;
    return nullptr;
  }

  // Handles one logical entry and returns the index of its last line; only a pattern uses more
  // than one. Lines need at least one word, since words[0] is read without a test.
  std::size_t ReadLine(const std::vector<SourceLine>& lines, std::size_t index) {
    const SourceLine& line = lines[index];
    const std::string& key = line.words[0];

    // Inside a section: "name: notes" lines, tempo and meter.
    if (key.size() > 1 && key.back() == ':') {
      if (sections_.empty()) Error(line.number, "track notes before the first 'section'");
      std::string name = key.substr(0, key.size() - 1);
      if (!FindTrack(name)) Error(line.number, "unknown track '" + name + "'");
      sections_.back().texts[name].lines.push_back({line.number, RestOfLine(line, key)});
      return index;
    }
    if (key == "song") {
      song_.name = Word(line, 1);
    } else if (key == "title") {
      song_.title = RestOfLine(line, "title");
    } else if (key == "tempo") {
      double tempo = ParseNumber(path_, line.number, Word(line, 1));
      if (tempo < 20 || tempo > 400) Error(line.number, "tempo must lie from 20 to 400");
      // Before the first section this sets the song's default, afterwards only the current
      // section's tempo. Sections without one take the default when compiled.
      if (sections_.empty()) song_.tempo = tempo;
      else sections_.back().section.tempo = tempo;
    } else if (key == "seams") {
      for (std::size_t i = 1; i < line.words.size(); ++i) song_.seams.push_back(Value(line, i, 0, 100000));
    } else if (key == "track") {
      ReadTrack(line);
    } else if (key == "macro") {
      std::string name = Word(line, 1);
      std::string text = RestOfLine(line, name);
      std::string& body = macros_[name];
      // The space keeps the last command of one line from joining the first of the next.
      body += body.empty() ? text : " " + text;  // further lines continue the macro
    } else if (key == "pattern") {
      return ReadPattern(lines, index);
    } else if (key == "section") {
      PendingSection s;
      s.line = line.number;
      s.section.name = Word(line, 1);
      s.section.start = Value(line, 2, 0, 100000);
      s.section.end = Value(line, 3, 0, 100000);
      // Sections must join without gaps or overlap, beginning at 0: after one ending at 64, the
      // next must start at 64. Song::End() relies on this when it takes the last section's end.
      int expected = sections_.empty() ? 0 : sections_.back().section.end;
      if (s.section.start != expected)
        Error(line.number, "the section starts at " + std::to_string(s.section.start) +
                               " but the song so far ends at " + std::to_string(expected));
      if (s.section.end <= s.section.start) Error(line.number, "the section ends before it starts");
      if (line.words.size() > 4) Error(line.number, "unexpected '" + line.words[4] + "'");
      sections_.push_back(s);
    } else if (key == "meter") {
      if (sections_.empty()) Error(line.number, "'meter' belongs inside a section");
      Section& s = sections_.back().section;
      s.bars = ParseMeters(path_, line, s.end - s.start);
    } else {
      Error(line.number, "unknown line '" + key + "'");
    }
    return index;
  }

  std::string Word(const SourceLine& line, std::size_t i) const {
    if (i >= line.words.size()) Error(line.number, "'" + line.words[0] + "' needs more values");
    return line.words[i];
  }

  void ReadTrack(const SourceLine& line) {
    // track NAME channel N [program P] [volume V] [pan P] [reverb R] [chorus C]
    if (!sections_.empty()) Error(line.number, "tracks are declared before the first section");
    Track t;
    t.name = Word(line, 1);
    if (FindTrack(t.name)) Error(line.number, "a second track named '" + t.name + "'");
    bool hasChannel = false;
    // Settings come in pairs of name and value, hence the step of two; Value reports a name
    // without its value.
    for (std::size_t i = 2; i < line.words.size(); i += 2) {
      const std::string& k = line.words[i];
      if (k == "channel") {
        t.channel = Value(line, i + 1, 1, 16);
        hasChannel = true;
      } else if (k == "program") t.setup.program = Value(line, i + 1, 1, 128);
      else if (k == "volume") t.setup.volume = Value(line, i + 1, 0, 127);
      else if (k == "pan") t.setup.pan = Value(line, i + 1, 0, 127);
      else if (k == "reverb") t.setup.reverb = Value(line, i + 1, 0, 127);
      else if (k == "chorus") t.setup.chorus = Value(line, i + 1, 0, 127);
      else if (k == "velocity") t.setup.velocity = Value(line, i + 1, 1, 127);
      else Error(line.number, "unknown track setting '" + k + "'");
    }
    if (!hasChannel) Error(line.number, "the track needs a 'channel'");
    // Program, volume and the other settings apply to a whole channel, so two tracks on one
    // channel would overwrite each other's setup.
    for (const Track& other : song_.tracks)
      if (other.channel == t.channel)
        Error(line.number, "channel " + std::to_string(t.channel) + " is already taken by '" + other.name + "'");
    song_.tracks.push_back(t);
  }

  // Takes the rows below the pattern line until a line does not begin with a drum name or the file
  // ends. All rows must have the same number of steps, one per sixteenth.
  std::size_t ReadPattern(const std::vector<SourceLine>& lines, std::size_t index) {
    const SourceLine& head = lines[index];
    std::string name = Word(head, 1);
    if (patterns_.count(name)) Error(head.number, "a second pattern named '" + name + "'");
    DrumPattern pattern;
    std::size_t i = index + 1;
    for (; i < lines.size(); ++i) {
      const SourceLine& row = lines[i];
      auto key = DrumKeys().find(row.words[0]);
      if (key == DrumKeys().end()) break;
      std::string marks;
      // Spaces between groups are dropped: `x... o...` counts as eight steps.
      for (std::size_t w = 1; w < row.words.size(); ++w) marks += row.words[w];
      if (pattern.length != 0 && static_cast<int>(marks.size()) != pattern.length)
        Error(row.number,
              "this row has " + std::to_string(marks.size()) + " steps, the pattern " + std::to_string(pattern.length));
      pattern.length = static_cast<int>(marks.size());
      for (std::size_t step = 0; step < marks.size(); ++step) {
        int velocity = VelocityOfMark(marks[step]);
        if (velocity < 0)
          Error(row.number, std::string("'") + marks[step] + "' is not a step (X accent, x hit, o soft, . rest)");
        if (velocity > 0) pattern.hits.push_back({static_cast<int>(step), key->second, velocity});
      }
    }
    if (pattern.length == 0) Error(head.number, "the pattern has no rows");
    // Hits were collected row by row; sorting brings them into time order, and the stable sort
    // keeps the row order within a step.
    std::stable_sort(pattern.hits.begin(), pattern.hits.end(),
                     [](const DrumHit& a, const DrumHit& b) { return a.offset < b.offset; });
    patterns_[name] = pattern;
    // Index i is the line that ended the pattern, or the end of the file. Returning the one before
    // lets Read go on with that line.
    return i - 1;
  }

  // Completes the section's bars and tempo, writes its conductor events, then compiles each track
  // against the same tick range and bar lines. Must run after all lines are read, when macros and
  // patterns are complete.
  void CompileSection(PendingSection& pending) {
    Section& s = pending.section;
    if (s.bars.empty()) {
      if ((s.end - s.start) % 16 != 0)
        Error(pending.line, "the section is not a whole number of 4/4 bars; give its 'meter'");
      s.bars.assign(static_cast<std::size_t>((s.end - s.start) / 16), Meter{});
    }
    if (s.tempo == 0) s.tempo = song_.tempo;
    const std::int64_t start = static_cast<std::int64_t>(s.start) * kTicksPerSixteenth;
    const std::int64_t end = static_cast<std::int64_t>(s.end) * kTicksPerSixteenth;

    // Conductor: name, tempo, meters and a marker with the section's name.
    if (s.start == 0 && !song_.title.empty()) song_.conductor.push_back(MetaText(0, 0x03, song_.title));
    song_.conductor.push_back(MetaText(start, 0x06, s.name));
    // A tempo event holds microseconds per quarter note in three bytes, highest first: 120 gives
    // 500000, or 07 A1 20. The slowest tempo, 20, gives 3000000, which still fits in 24 bits.
    int microseconds = static_cast<int>(std::lround(60000000.0 / s.tempo));
    song_.conductor.push_back(
        Event(start, 1,
              {0xFF, 0x51, static_cast<unsigned char>(microseconds >> 16),
               static_cast<unsigned char>(microseconds >> 8), static_cast<unsigned char>(microseconds)}));
    std::set<std::int64_t> barLines;
    std::int64_t at = start;
    // Starts empty in each section, so the first bar's meter is written even when it equals that
    // of the section before.
    const Meter* previous = nullptr;
    for (const Meter& m : s.bars) {
      barLines.insert(at);
      if (!previous || previous->beats != m.beats || previous->unit != m.unit) {
        // MIDI stores the unit as a power of two, so 8 becomes 3.
        unsigned char power = static_cast<unsigned char>(m.unit == 2 ? 1 : m.unit == 4 ? 2 : m.unit == 8 ? 3 : 4);
        song_.conductor.push_back(Event(at, 1, {0xFF, 0x58, static_cast<unsigned char>(m.beats), power, 24, 8}));
      }
      previous = &m;
      at += static_cast<std::int64_t>(m.Sixteenths()) * kTicksPerSixteenth;
    }
    barLines.insert(end);

    MmlPlace place;
    place.path = path_;
    place.sectionStart = start;
    place.sectionEnd = end;
    place.barLines = barLines;
    place.macros = &macros_;

    for (Track& track : song_.tracks) {
      // Comes before the test for text, so resting tracks restate their setup too.
      AddSetup(track, start);
      auto text = pending.texts.find(track.name);
      if (text == pending.texts.end()) continue;  // the track rests through this section
      if (track.IsDrums()) CompileDrums(track, place, text->second);
      else CompileNotes(track, place, text->second);
    }
  }

  // Uses a new compiler for each track and section, so octave, default length and gate fall back
  // to their defaults at a section start; only velocity comes from the track. Program changes are
  // appended before the notes, so the events are not in tick order here.
  void CompileNotes(Track& track, const MmlPlace& place, const TrackText& text) {
    MmlPlace own = place;
    own.velocity = track.setup.velocity;
    MmlCompiler compiler(own);
    for (const auto& [number, line] : text.lines) compiler.CompileLine(line, number);
    compiler.Finish(text.lines.back().first);
    unsigned char ch = static_cast<unsigned char>(track.channel - 1);
    for (const ProgramChange& p : compiler.programs)
      track.events.push_back(
          Event(p.tick, 1, {static_cast<unsigned char>(0xC0 | ch), static_cast<unsigned char>(p.program - 1)}));
    for (const CompiledNote& n : compiler.notes) AddNote(track, n.on, n.off, n.note, n.velocity);
  }

  // A drum line is a list of pattern names, each optionally followed by xN for N
  // repeats, "_N" for N sixteenths of silence and '|' to check a bar line.
  void CompileDrums(Track& track, const MmlPlace& place, const TrackText& text) {
    std::int64_t tick = place.sectionStart;
    for (const auto& [number, line] : text.lines) {
      std::istringstream in(line);
      std::string w;
      std::vector<std::string> items;
      while (in >> w) items.push_back(w);
      for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (item == "|") {
          if (!place.barLines.count(tick))
            Error(number, "bar line '|' at sixteenth " + std::to_string(tick / kTicksPerSixteenth) +
                              ", which is not the start of a bar");
          continue;
        }
        if (item[0] == '_') {
          tick += static_cast<std::int64_t>(ParseInteger(path_, number, item.substr(1))) * kTicksPerSixteenth;
        } else {
          auto found = patterns_.find(item);
          if (found == patterns_.end()) Error(number, "unknown drum pattern '" + item + "'");
          int count = 1;
          // After a pattern, a longer word beginning with x is taken as a count, never as a
          // pattern's name.
          if (i + 1 < items.size() && items[i + 1].size() > 1 && items[i + 1][0] == 'x') {
            count = ParseInteger(path_, number, items[i + 1].substr(1));
            ++i;
          }
          for (int n = 0; n < count; ++n) {
            for (const DrumHit& hit : found->second.hits) {
              std::int64_t on = tick + static_cast<std::int64_t>(hit.offset) * kTicksPerSixteenth;
              // The added 50 rounds to the nearest: 96 at track velocity 80 gives 7730 / 100 = 77.
              // The softest case, 64 at velocity 1, still gives 1, so no hit gets velocity 0,
              // which MIDI treats as a note-off.
              int velocity = std::min(127, (hit.velocity * track.setup.velocity + 50) / 100);
              // A hit lasts 60 ticks, half a step, so it ends before the same drum can strike on
              // the next step.
              AddNote(track, on, on + kTicksPerSixteenth / 2, hit.key, velocity);
            }
            tick += static_cast<std::int64_t>(found->second.length) * kTicksPerSixteenth;
          }
        }
        if (tick > place.sectionEnd) Error(number, "the drums run past the end of the section");
      }
    }
    if (tick != place.sectionEnd)
      Error(text.lines.back().first, "the drums fill " +
                                         std::to_string((tick - place.sectionStart) / kTicksPerSixteenth) +
                                         " sixteenths of a section of " +
                                         std::to_string((place.sectionEnd - place.sectionStart) / kTicksPerSixteenth));
  }

  // No note may sound across a seam: the player jumps there, and a note held over
  // it would hang or be cut.
  void CheckSeams() const {
    for (const Track& track : song_.tracks) {
      // AddNote stores every note-on directly followed by its note-off.
      for (std::size_t i = 0; i < track.events.size(); ++i) {
        const MidiEvent& on = track.events[i];
        if (on.order != 2) continue;
        const MidiEvent& off = track.events[i + 1];
        for (int seam : song_.seams) {
          std::int64_t at = static_cast<std::int64_t>(seam) * kTicksPerSixteenth;
          // Both comparisons are strict, so a note may end or begin exactly on the seam. With the
          // seam at 64, tick 7680, a note from 7200 to 8160 is refused.
          if (on.tick < at && off.tick > at)
            Fail(path_, 0,
                 "track '" + track.name + "': a note from sixteenth " + std::to_string(on.tick / kTicksPerSixteenth) +
                     " sounds across the seam at " + std::to_string(seam));
        }
      }
    }
    for (int seam : song_.seams)
      if (seam > song_.End()) Fail(path_, 0, "the seam at " + std::to_string(seam) + " lies beyond the song's end");
  }

  std::string path_;
  Song song_;
  std::vector<PendingSection> sections_;
  std::map<std::string, std::string> macros_;
  std::map<std::string, DrumPattern> patterns_;
};

}  // namespace

Song ReadSong(const std::string& path) { return SongReader(path).Read(); }

}  // namespace soundgen
