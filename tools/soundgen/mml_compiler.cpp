/*
 * Turns note text into timed notes and program changes, on a clock that counts ticks from the
 * start of the song. CompileLine replaces macros first, then Run walks the resulting text by an
 * index that the Read helpers move past whatever they consume. Octave, default length, velocity,
 * gate, transposition and open ties last from one line to the next, so lines must be compiled in
 * order. Finish comes last and rejects an open tie or a section that is not filled exactly.
 */
#include "mml_compiler.h"

#include <algorithm>
#include <cctype>

#include "song.h"
#include "source_text.h"

namespace soundgen {
namespace {

constexpr std::int64_t kWhole = 4 * kTicksPerQuarter;

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// Copies the place, but the macro table stays borrowed and must outlive the compiler. Octave,
// length, gate and transposition start from the header's defaults, so a new compiler knows nothing
// of earlier settings.
MmlCompiler::MmlCompiler(const MmlPlace& place) : place_(place), tick_(place.sectionStart), velocity_(place.velocity) {}

void MmlCompiler::Error(const std::string& message) const { Fail(place_.path, line_, message); }

std::string MmlCompiler::Expand(const std::string& text, int depth) const {
  if (depth > 16) Error("macros nest too deeply (does a macro use itself?)");
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') {
      out += text[i];
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && IsNameChar(text[j])) ++j;
    std::string name = text.substr(i + 1, j - i - 1);
    auto found = place_.macros->find(name);
    if (found == place_.macros->end()) Error("unknown macro '$" + name + "'");
    // The spaces keep a macro's text apart from its surroundings: with a macro n holding 4, `c$n`
    // becomes `c 4`, and the 4 is not read as the length of c.
    out += ' ';
    out += Expand(found->second, depth + 1);
    out += ' ';
    // The loop's own ++i then lands on the first character after the name.
    i = j - 1;
  }
  return out;
}

void MmlCompiler::CompileLine(const std::string& text, int line) {
  line_ = line;
  Run(Expand(text, 0));
}

bool MmlCompiler::HasNumber(std::size_t i, const std::string& text) const {
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

int MmlCompiler::ReadNumber(std::size_t& i, const std::string& text, bool allowSign) {
  int sign = 1;
  if (allowSign && i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
    Error("a number is missing near '" + text.substr(i > 0 ? i - 1 : 0, 8) + "'");
  int value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the value never exceeds 100000 before the next multiplication
    // and cannot overflow an int.
    if (value > 100000) Error("number too large");
    ++i;
  }
  return sign * value;
}

// A length: N (a 1/N note), %N (N sixteenths) or nothing (the default), then dots.
std::int64_t MmlCompiler::ReadLength(std::size_t& i, const std::string& text) {
  std::int64_t length = length_;
  if (i < text.size() && text[i] == '%') {
    ++i;
    length = static_cast<std::int64_t>(ReadNumber(i, text, false)) * kTicksPerSixteenth;
  } else if (HasNumber(i, text) && text[i] != '-' && text[i] != '+') {
    int n = ReadNumber(i, text, false);
    // A whole note is 1920 ticks, so n = 12 gives 160, while n = 7 leaves a remainder of 2 and is
    // refused.
    if (n <= 0 || kWhole % n != 0) Error("a 1/" + std::to_string(n) + " note does not fit the tick grid");
    length = kWhole / n;
  }
  // Each dot adds half of the previous addition: a quarter with two dots is 480 + 240 + 120 = 840
  // ticks.
  std::int64_t add = length;
  while (i < text.size() && text[i] == '.') {
    add /= 2;
    length += add;
    ++i;
  }
  if (length <= 0) Error("a length of zero");
  return length;
}

// A note letter with its sharps and flats; returns the MIDI note number.
int MmlCompiler::ReadPitch(std::size_t& i, const std::string& text, int octave) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  // Octave 4 puts c at 5 * 12 + 0 = 60 and a at 69.
  int note = (octave + 1) * 12 + kSemitone[letter - 'a'];
  ++i;
  while (i < text.size() && (text[i] == '+' || text[i] == '#' || text[i] == '-')) {
    note += text[i] == '-' ? -1 : 1;
    ++i;
  }
  note += transpose_;
  if (note < 0 || note > 127) Error("a note outside the MIDI range");
  return note;
}

// Adds one note per pitch at the current tick, or lengthens the note tied to it. An untied note
// sounds for gate eighths of its length, at least one tick: a quarter at gate 7 gives 480 * 7 / 8
// = 420. A tied note keeps its full length so that it reaches its continuation.
void MmlCompiler::Sound(const std::vector<int>& pitches, std::int64_t length, bool tie) {
  std::int64_t sounding = tie ? length : std::max<std::int64_t>(1, length * gate_ / 8);
  std::vector<std::size_t> stillTied;
  for (int pitch : pitches) {
    auto waiting = std::find_if(tied_.begin(), tied_.end(), [&](std::size_t n) { return notes[n].note == pitch; });
    if (waiting != tied_.end()) {
      notes[*waiting].off = tick_ + sounding;  // the tie carries the earlier note on
      if (tie) stillTied.push_back(*waiting);
      tied_.erase(waiting);
      continue;
    }
    notes.push_back({tick_, tick_ + sounding, pitch, velocity_});
    if (tie) stillTied.push_back(notes.size() - 1);
  }
  // Matched ties were removed above, so whatever is left had no continuation in this chord. The
  // next chord may bring further pitches, but must repeat each tied one.
  if (!tied_.empty()) Error("a tie '&' leads to a note of a different pitch");
  tied_ = stillTied;
  // The clock moves by the written length, not the shortened sounding one.
  tick_ += length;
}

void MmlCompiler::Run(const std::string& text) {
  std::size_t i = 0;
  std::vector<std::pair<std::size_t, int>> repeats;  // loop start index, passes left
  while (i < text.size()) {
    char c = text[i];
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '|') {
      if (!place_.barLines.count(tick_))
        Error("bar line '|' at sixteenth " + std::to_string(tick_ / kTicksPerSixteenth) +
              ", which is not the start of a bar");
      ++i;
      continue;
    }
    if (lower >= 'a' && lower <= 'g') {
      int pitch = ReadPitch(i, text, octave_);
      std::int64_t length = ReadLength(i, text);
      bool tie = i < text.size() && text[i] == '&';
      if (tie) ++i;
      Sound({pitch}, length, tie);
    } else if (c == '(') {
      ++i;
      std::vector<int> pitches;
      // A copy, so that octave changes inside the chord end with it.
      int octave = octave_;
      while (i < text.size() && text[i] != ')') {
        char d = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (d >= 'a' && d <= 'g') pitches.push_back(ReadPitch(i, text, octave));
        else if (d == '>') {
          ++octave;
          ++i;
        } else if (d == '<') {
          --octave;
          ++i;
        } else if (d == 'o') {
          ++i;
          octave = ReadNumber(i, text, false);
        } else if (std::isspace(static_cast<unsigned char>(d))) ++i;
        else Error(std::string("'") + text[i] + "' inside a chord");
      }
      if (i >= text.size()) Error("a chord '(' without its ')'");
      ++i;
      if (pitches.empty()) Error("an empty chord");
      std::int64_t length = ReadLength(i, text);
      bool tie = i < text.size() && text[i] == '&';
      if (tie) ++i;
      Sound(pitches, length, tie);
    } else if (lower == 'r') {
      ++i;
      if (!tied_.empty()) Error("a tie '&' leads to a rest");
      tick_ += ReadLength(i, text);
    } else if (lower == 'o') {
      ++i;
      octave_ = ReadNumber(i, text, false);
      if (octave_ > 9) Error("octave above 9");
    } else if (c == '>') {
      ++octave_;
      ++i;
    } else if (c == '<') {
      --octave_;
      ++i;
    } else if (lower == 'l') {
      ++i;
      length_ = ReadLength(i, text);
    } else if (lower == 'v') {
      ++i;
      velocity_ = ReadNumber(i, text, false);
      if (velocity_ < 1 || velocity_ > 127) Error("velocity must be 1 to 127");
    } else if (lower == 'q') {
      ++i;
      gate_ = ReadNumber(i, text, false);
      if (gate_ < 1 || gate_ > 8) Error("gate q must be 1 to 8");
    } else if (lower == 'k') {
      ++i;
      transpose_ = ReadNumber(i, text, true);
    } else if (c == '@') {
      ++i;
      int program = ReadNumber(i, text, false);
      if (program < 1 || program > 128) Error("program must be 1 to 128");
      programs.push_back({tick_, program});
    } else if (c == '[') {
      ++i;
      repeats.push_back({i, -1});
    } else if (c == ']') {
      ++i;
      if (repeats.empty()) Error("']' without its '['");
      int count = HasNumber(i, text) ? ReadNumber(i, text, false) : 2;
      auto& top = repeats.back();
      // The count is known only here, after the first pass. For `[c]3` the first arrival stores 2
      // and jumps back leaving 1, the second leaves 0, and the third falls through and drops the
      // entry. Settings such as the octave are not reset between passes.
      if (top.second < 0) top.second = count - 1;  // first arrival: passes still to play
      if (top.second > 0) {
        --top.second;
        i = top.first;
      } else {
        repeats.pop_back();
      }
    } else {
      Error(std::string("unknown command '") + c + "'");
    }
    // Tested after each command, which also stops a long repeat as soon as it overruns.
    if (tick_ > place_.sectionEnd)
      Error("the notes run past the end of the section (sixteenth " +
            std::to_string(place_.sectionEnd / kTicksPerSixteenth) + ")");
  }
  if (!repeats.empty()) Error("'[' without its ']' on this line");
}

void MmlCompiler::Finish(int line) {
  line_ = line;
  if (!tied_.empty()) Error("a tie '&' at the end of the section");
  // Run already refused an overrun, so a difference here means missing notes or rests.
  if (tick_ != place_.sectionEnd) {
    Error("the notes fill " + std::to_string((tick_ - place_.sectionStart) / kTicksPerSixteenth) +
          " sixteenths (plus " + std::to_string((tick_ - place_.sectionStart) % kTicksPerSixteenth) +
          " ticks) of a section of " + std::to_string((place_.sectionEnd - place_.sectionStart) / kTicksPerSixteenth));
  }
}

}  // namespace soundgen
