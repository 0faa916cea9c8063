/*
 * Turns a recipe text into a SoundRecipe and evaluates the sweeps that the renderer samples. Lines
 * arrive already split into words, and the first 'voice' line switches the parser from settings of
 * the whole sound to settings of the most recently opened voice. Each handler moves a word index
 * past what it has read, and ExpectEnd rejects whatever is left over. Note lists are expanded only
 * after the last line, because settings written below 'notes' must reach every repeated note.
 */
#include "sound_recipe.h"

#include <cmath>

#include "source_text.h"

namespace soundgen {

// Maps t to a fraction x of the span and holds the end values outside it. A time of 0 or less uses
// the voice's life, and a span of 0 lands on `to` at once. Halfway from 100 to 400 is 200 when
// exponential and 250 when linear. The exponential form needs both ends above 0, so other sweeps
// fall back to the straight line.
double Sweep::At(double t, double life) const {
  double span = time > 0 ? time : life;
  double x = span > 0 ? t / span : 1;
  if (x <= 0) return from;
  if (x >= 1) return to;
  if (exponential && from > 0 && to > 0) return from * std::pow(to / from, x);
  return from + (to - from) * x;
}

namespace {

// Borrows the path and one line, so it must not outlive either. The line must hold at least one
// word, since the messages quote words[0].
struct Reader {
  const std::string& path;
  const SourceLine& line;

  [[noreturn]] void Error(const std::string& message) const { Fail(path, line.number, message); }

  double Number(std::size_t i) const {
    if (i >= line.words.size()) Error("'" + line.words[0] + "' needs more values");
    return ParseNumber(path, line.number, line.words[i]);
  }

  // A frequency in Hz or a note name such as A4.
  double Frequency(std::size_t i) const {
    // Checked here as well as in Number, because the word is tried as a note name before Number
    // sees it.
    if (i >= line.words.size()) Error("'" + line.words[0] + "' needs a frequency");
    int note = NoteNumberFromName(line.words[i]);
    // Note 69 is A4 and 12 notes double the frequency: C4 is note 60, so 440 * 2^(-9/12) gives
    // about 261.6 Hz.
    if (note >= 0) return 440.0 * std::pow(2.0, (note - 69) / 12.0);
    double hz = Number(i);
    if (hz <= 0) Error("a frequency must be above 0");
    return hz;
  }

  // "A [> B] [lin|exp] [over T]" starting at word i; returns the index after it.
  std::size_t ReadSweep(std::size_t i, Sweep& sweep, bool frequency) const {
    sweep.from = frequency ? Frequency(i) : Number(i);
    sweep.to = sweep.from;
    ++i;
    if (i < line.words.size() && line.words[i] == ">") {
      sweep.to = frequency ? Frequency(i + 1) : Number(i + 1);
      i += 2;
    }
    // The options may come in either order, and the last one wins if repeated. An option left out
    // keeps what the sweep already held. The first foreign word ends the loop, which lets a filter
    // line go on to read its 'q'.
    while (i < line.words.size()) {
      const std::string& w = line.words[i];
      if (w == "lin") {
        sweep.exponential = false;
        ++i;
      } else if (w == "exp") {
        sweep.exponential = true;
        ++i;
      } else if (w == "over") {
        sweep.time = Number(i + 1);
        i += 2;
      } else break;
    }
    return i;
  }

  void ExpectEnd(std::size_t i) const {
    if (i < line.words.size()) Error("unexpected '" + line.words[i] + "'");
  }
};

// Needs no return after the last test because Error never returns.
Wave WaveFromName(const Reader& r, const std::string& name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "triangle") return Wave::Triangle;
  if (name == "noise") return Wave::Noise;
  if (name == "held") return Wave::HeldNoise;
  r.Error("unknown wave '" + name + "' (sine, square, saw, triangle, noise, held)");
}

// Applies one line to the open voice. Index i must end up just past the last word a branch
// consumed, or ExpectEnd rejects a good line or misses a stray word.
void ReadVoiceLine(const Reader& r, Voice& v, std::vector<double>& notes, double& step) {
  const auto& w = r.line.words;
  const std::string& key = w[0];
  std::size_t i = 1;
  if (key == "wave") {
    if (w.size() < 2) r.Error("'wave' needs a wave name");
    v.wave = WaveFromName(r, w[1]);
    i = 2;
    if (i < w.size()) {
      v.duty = r.Number(i);
      ++i;
    }
    // Tested for each 'wave' line, whatever the wave. At 0 or 1 a square would never change sign.
    if (v.duty <= 0 || v.duty >= 1) r.Error("the pulse width must lie between 0 and 1");
  } else if (key == "at") {
    v.start = r.Number(i++);
  } else if (key == "gate") {
    v.gate = r.Number(i++);
  } else if (key == "pitch") {
    i = r.ReadSweep(i, v.pitch, true);
  } else if (key == "notes") {
    // notes N1 N2 ... step S: the voice is repeated once per note, S seconds apart
    while (i < w.size() && w[i] != "step") notes.push_back(r.Frequency(i++));
    // The loop above stops at 'step' or at the end of the line, so reaching the end means the
    // keyword is missing.
    if (i >= w.size()) r.Error("'notes' needs 'step SECONDS' after the notes");
    step = r.Number(i + 1);
    i += 2;
    // An empty list would later be taken for a voice without notes.
    if (notes.empty()) r.Error("'notes' needs at least one note");
  } else if (key == "vibrato") {
    v.vibratoRate = r.Number(i);
    v.vibratoDepth = r.Number(i + 1);
    i += 2;
  } else if (key == "tremolo") {
    v.tremoloRate = r.Number(i);
    v.tremoloDepth = r.Number(i + 1);
    i += 2;
  } else if (key == "env") {
    v.attack = r.Number(1);
    v.decay = r.Number(2);
    v.sustain = r.Number(3);
    v.release = r.Number(4);
    i = 5;
    // Zero stays legal for all three times; Envelope handles each without dividing by it.
    if (v.attack < 0 || v.decay < 0 || v.release < 0) r.Error("envelope times cannot be negative");
  } else if (key == "level") {
    v.level = r.Number(i++);
  } else if (key == "drive") {
    v.drive = r.Number(i++);
  } else if (key == "seed") {
    // A negative seed wraps to unsigned, so -1 becomes 4294967295.
    v.seed = static_cast<std::uint32_t>(ParseInteger(r.path, r.line.number, w.size() > 1 ? w[1] : ""));
    i = 2;
  } else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
    // Starts from fresh defaults, so nothing carries over from an earlier filter line. Filters are
    // appended, and the renderer runs them in the order written.
    FilterSetting f;
    f.kind = key == "lowpass" ? FilterKind::Lowpass : key == "highpass" ? FilterKind::Highpass : FilterKind::Bandpass;
    i = r.ReadSweep(i, f.cutoff, true);
    if (i < w.size() && w[i] == "q") {
      f.q = r.Number(i + 1);
      i += 2;
    }
    if (f.q <= 0) r.Error("a filter's q must be above 0");
    v.filters.push_back(f);
  } else {
    r.Error("unknown word '" + key + "' in a voice");
  }
  r.ExpectEnd(i);
}

}  // namespace

// Parses in one pass and expands note lists in a second. Throws SourceError at the first fault, so
// a caller never receives a partly read recipe.
SoundRecipe ReadSoundRecipe(const std::string& path) {
  SoundRecipe recipe;
  std::vector<SourceLine> lines = ReadSourceLines(path);

  // Voices are collected with their note lists and expanded at the end.
  struct PendingVoice {
    Voice voice;
    std::vector<double> notes;
    double step = 0;
    int line = 0;
  };
  std::vector<PendingVoice> pending;

  for (const SourceLine& line : lines) {
    Reader r{path, line};
    // Safe to index because ReadSourceLines drops lines without words.
    const std::string& key = line.words[0];
    if (key == "voice") {
      r.ExpectEnd(1);
      pending.push_back({});
      pending.back().line = line.number;
      // The default seed is the voice's 1-based position, which gives each noise voice its own
      // sequence unless a 'seed' line replaces it.
      pending.back().voice.seed = static_cast<std::uint32_t>(pending.size());
      continue;
    }
    // Once a voice is open there is no way back: a later 'peak' or 'name' is reported as an
    // unknown voice word.
    if (!pending.empty()) {
      ReadVoiceLine(r, pending.back().voice, pending.back().notes, pending.back().step);
      continue;
    }
    std::size_t i = 1;
    if (key == "name") {
      if (line.words.size() < 2) r.Error("'name' needs the output file name");
      recipe.name = line.words[1];
      i = 2;
    } else if (key == "length") {
      recipe.length = r.Number(i++);
      if (recipe.length <= 0 || recipe.length > 30) r.Error("the length must be above 0 and at most 30 seconds");
    } else if (key == "peak") {
      recipe.peak = r.Number(i++);
      if (recipe.peak <= 0 || recipe.peak >= 1) r.Error("the peak must lie between 0 and 1 (below full scale)");
    } else if (key == "fade") {
      recipe.fadeIn = r.Number(1);
      recipe.fadeOut = r.Number(2);
      i = 3;
      if (recipe.fadeIn <= 0 || recipe.fadeOut <= 0) r.Error("fades must be longer than 0 to avoid clicks");
    } else if (key == "echo") {
      recipe.echoDelay = r.Number(1);
      recipe.echoFeedback = r.Number(2);
      i = 3;
      // Feedback below 1 makes the repeats die away: 0.5 gives 0.5, 0.25, 0.125 and so on.
      if (recipe.echoDelay <= 0 || recipe.echoFeedback < 0 || recipe.echoFeedback >= 1)
        r.Error("echo needs a delay above 0 and a feedback from 0 up to (not including) 1");
    } else {
      r.Error("unknown word '" + key + "' (before the first 'voice' only name, length, peak, fade and echo)");
    }
    r.ExpectEnd(i);
  }
  if (recipe.name.empty()) Fail(path, 0, "the recipe has no 'name' line");
  if (pending.empty()) Fail(path, 0, "the recipe has no voice");

  for (const PendingVoice& p : pending) {
    if (p.notes.empty()) {
      recipe.voices.push_back(p.voice);
      continue;
    }
    // A note list repeats the voice at each note, keeping its sweep as a ratio.
    for (std::size_t n = 0; n < p.notes.size(); ++n) {
      Voice v = p.voice;
      // A pitch of 440 > 220 has the ratio 0.5, so the note 880 sweeps from 880 to 440. The
      // divisor is above 0 because Frequency rejects anything else and the default is 440.
      double ratio = v.pitch.to / v.pitch.from;
      v.pitch.from = p.notes[n];
      v.pitch.to = p.notes[n] * ratio;
      v.start += p.step * static_cast<double>(n);
      // The first note keeps the voice's seed and later ones move on by 7919 each (1, 7920,
      // 15839), so repeated noise hits differ. Unsigned overflow just wraps.
      v.seed += static_cast<std::uint32_t>(n * 7919);
      recipe.voices.push_back(v);
    }
  }
  return recipe;
}

}  // namespace soundgen
