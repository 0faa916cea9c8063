/*
 * Writes a recorded game as lines of text and reads such text back, refusing anything malformed
 * with a message that names the file. FormatReplay puts out a header, one line for each recorded
 * change with frames counted from the line before, and an end line with the results. Reading goes
 * from LoadReplay through ParseReplay to ParseReplayText, which sends each line to the header or
 * the frame parser according to the progress kept in ReplayParse. The caller's replay is filled
 * only when the whole text has been accepted.
 */
#include "app/replay_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <sstream>
#include <stdexcept>

#include "platform/files/whole_file.h"
#include "platform/platform.h"
#include "shell/float_text.h"
#include "shell/input.h"
#include "shell/replay_hooks.h"

namespace {

// The position in this table is the key's number in the file: bit i of a line's keys and the KEY
// of KEY=READS both mean entry i. X is entry 4, so its bit is hex 10. Reordering or inserting keys
// would change the meaning of replays already written.
constexpr int kKeyCodes[kReplayKeyCount] = {plat::VK_LEFT,  plat::VK_RIGHT,  plat::VK_UP,    plat::VK_DOWN,
                                            plat::VK_X,     plat::VK_V,      plat::VK_Z,     plat::VK_C,
                                            plat::VK_SPACE, plat::VK_ESCAPE, kAwayKey,       plat::VK_RETURN,
                                            kCursorUpKey,   kCursorDownKey,  kLeaveSelectKey};

const char kMagic[] = "soshojin replay";

// strtoll stops at the first character it cannot use, so "12x" is refused. On overflow it returns
// the largest or smallest long long, which the callers' bounds then turn away. The result is
// written only on success.
bool Number(const std::string& word, long long lo, long long hi, long long* out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool Hex(const std::string& word, unsigned long long hi, unsigned long long* out) {
  // Sixteen hex digits fill 64 bits exactly, so with longer words refused here strtoull cannot
  // overflow.
  if (word.empty() || word.size() > 16) return false;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(word.c_str(), &end, 16);
  if (*end != '\0' || v > hi) return false;
  *out = v;
  return true;
}

// A Single in the fewest digits that read back as the same value.
std::string Shortest(float v) { return num::ShortestText(v); }

bool Single(const std::string& word, float* out) {
  const char* end = word.data() + word.size();
  const auto res = num::ParseNumber(word.data(), end, out);
  // Infinity and NaN can be valid number texts, so they are turned away separately.
  return res.ec == std::errc() && res.ptr == end && std::isfinite(*out);
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// The index is not checked: it must lie from 0 to kReplayKeyCount - 1.
int ReplayKeyCode(int index) { return kKeyCodes[index]; }

// Gives -1 for a key that replays do not carry.
int ReplayKeyIndex(int vk) {
  for (int i = 0; i < kReplayKeyCount; ++i) {
    if (kKeyCodes[i] == vk) return i;
  }
  return -1;
}

std::string FormatReplay(const Replay& r) {
  std::ostringstream out;
  out << kMagic << " " << kReplayFormat << "\n";
  out << "version " << r.gameVersion << "\n";
  out << "language " << r.language << "\n";
  out << "seed " << r.seed << "\n";
  if (r.startStage < 0) out << "start title\n";
  else out << "start stage " << r.startStage << " " << (r.startAlert ? 1 : 0) << "\n";
  out << "settings " << int(r.start.frameRateMode) << " " << int(r.start.bulletOutline) << " "
      << int(r.start.backgroundHatch) << " " << int(r.start.frameCounter6) << "\n";
  out << "scores";
  for (int32_t s : r.start.highScores) out << " " << s;
  out << "\n";
  out << "boss " << r.start.bossWork[0] << " " << r.start.bossWork[1] << " " << Shortest(r.start.bossTarget.x) << " "
      << Shortest(r.start.bossTarget.y) << "\n";
  out << "# frames since the line before, keys in hex (1 Left, 2 Right, 4 Up, 8 Down, 10 X, 20 V, 40 Z,\n"
         "# 80 C, 100 Space, 200 Escape, 400 away from the window), the frame step when it changes\n"
         "# (12 or 21: turning over every frame), KEY=READS for a key read differently in one frame\n";
  out << "frames\n";
  // Frames are written as distances: lines at frames 10, 15 and 40 come out as 10, 5 and 25, and
  // ParseFrameLine adds them up again.
  long long previous = 0;
  int previousStep = 0;
  bool previousAlternate = false;
  char hex[8];
  for (const ReplayLine& line : r.lines) {
    std::snprintf(hex, sizeof hex, "%x", line.keys);
    out << line.frame - previous << " " << hex;
    // An alternating step is written as two digits, the starting step and the other one: 1 gives
    // "12" and 2 gives "21". A steady step appears only when it differs from the line before or
    // ends an alternation. As previousStep starts at 0, the first line carries its step, which the
    // reader insists on.
    if (line.alternate) out << " " << int(line.step) << 3 - int(line.step);
    else if (line.step != previousStep || previousAlternate) out << " " << int(line.step);
    previousStep = line.step;
    previousAlternate = line.alternate;
    for (const ReplayMixedKey& m : line.mixed) out << " " << int(m.key) << "=" << m.reads;
    out << "\n";
    previous = line.frame;
  }
  char hash[20];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(r.stateHash));
  out << "end " << r.frames << " " << r.score << " " << int(r.stagesCleared) << " " << hash << " "
      << (r.finished ? "finished" : "unfinished") << "\n";
  return out.str();
}

namespace {

// Where the reading of a replay's lines has got to.
struct ReplayParse {
  // The seen flags record that a line was present, which the values alone cannot tell: a seed of 0
  // is a valid seed.
  bool inFrames = false, ended = false, seenSeed = false, seenStart = false;
  long long frame = 0;  // the frame the last frame line reached
};

// A piece of a line as a message quotes it: cut when long, control bytes as '?'.
std::string Shown(const std::string& text) {
  constexpr size_t kLongest = 40;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kLongest; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, so text in other scripts stays readable in the message.
    out += c < 0x20 || c == 0x7f ? '?' : text[i];
  }
  return text.size() > kLongest ? out + "..." : out;
}

std::string TooLong() {
  return "it holds more than " + std::to_string(kLongestReplay) +
         " frames, longer than any game can be (more than nine hours)";
}

// Sets the reason a line is refused; returns false for the caller to pass on.
bool Why(std::string* why, const std::string& reason) {
  *why = reason;
  return false;
}

// One frame line: frames since the last line, the keys in hex, the frame step when it
// changes, and the keys whose reads changed within the frame.
bool ParseFrameLine(const std::vector<std::string>& w, const std::string& line, Replay& r, ReplayParse& p,
                    std::string* why) {
  long long v = 0;
  if (w.size() < 2) return Why(why, "a frame line needs frames and keys");
  unsigned long long keys = 0;
  // A distance of at least 1 keeps the frames strictly rising. The key mask may use only the low
  // kReplayKeyCount bits, so each bit has an entry in kKeyCodes.
  if (!Number(w[0], 1, 1LL << 40, &v) || !Hex(w[1], (1u << kReplayKeyCount) - 1, &keys)) {
    return Why(why, "'" + Shown(line) + "' is not a frame line");
  }
  // Compared by subtraction, before adding, so that p.frame never passes the limit.
  if (v > kLongestReplay - p.frame) return Why(why, TooLong());
  ReplayLine l;
  p.frame += v;
  l.frame = p.frame;
  l.keys = static_cast<uint16_t>(keys);
  size_t next = 2;
  // Without a step of its own a line keeps the one before it, but not its alternation. The 0 for
  // the first line is outside the allowed steps, so it survives only when the step is missing.
  long long step = r.lines.empty() ? 0 : r.lines.back().step;
  // A third word with no equals sign is the step; otherwise it is already the first mixed key. "5
  // 11 2 4=01" means 5 frames on, Left and X in the mask, step 2, and key 4 (X) read as 0 and then
  // 1. For "12" only the first digit is parsed, as the starting step.
  if (w.size() > 2 && w[2].find('=') == std::string::npos) {
    l.alternate = w[2] == "12" || w[2] == "21";
    if (!Number(w[2].substr(0, l.alternate ? 1 : std::string::npos), 1, 2, &step)) {
      return Why(why, "the frame step must be 1, 2, or 12 or 21 for steps that turn over");
    }
    next = 3;
  }
  if (step == 0) return Why(why, "the first frame line needs the frame step");
  l.step = static_cast<uint8_t>(step);
  for (size_t i = next; i < w.size(); ++i) {
    const size_t eq = w[i].find('=');
    long long key = 0;
    if (eq == std::string::npos || !Number(w[i].substr(0, eq), 0, kReplayKeyCount - 1, &key)) {
      return Why(why, "'" + Shown(w[i]) + "' is not KEY=READS");
    }
    const std::string reads = w[i].substr(eq + 1);
    if (reads.empty() || reads.find_first_not_of("01") != std::string::npos) return Why(why, "reads are 0s and 1s");
    l.mixed.push_back({static_cast<uint8_t>(key), reads});
  }
  r.lines.push_back(std::move(l));
  return true;
}

// One line of the header, the "frames" line that ends it, or the end line.
bool ParseHeaderOrEndLine(const std::vector<std::string>& w, const std::string& line, Replay& r, ReplayParse& p,
                          std::string* why) {
  // Number tests stand inside the conditions, so a seed out of range matches no branch and is
  // reported as not understood. Header lines may come in any order, and a repeated one overwrites
  // the earlier. The caller guarantees at least one word.
  long long v = 0;
  const std::string& k = w[0];
  if (k == "version" && w.size() == 2) {
    r.gameVersion = w[1];
  } else if (k == "language" && w.size() == 2) {
    r.language = w[1];
  } else if (k == "seed" && w.size() == 2 && Number(w[1], 0, 0xFFFFFFFFLL, &v)) {
    r.seed = static_cast<uint32_t>(v);
    p.seenSeed = true;
  } else if (k == "start" && w.size() == 2 && w[1] == "title") {
    // A start at the title leaves startStage at its default, which FormatReplay must see as
    // negative to write the same line again.
    p.seenStart = true;
  } else if (k == "start" && w.size() == 4 && w[1] == "stage" && Number(w[2], 0, 5, &v)) {
    r.startStage = static_cast<int>(v);
    r.startAlert = w[3] == "1";
    p.seenStart = true;
  } else if (k == "settings" && w.size() == 5) {
    long long a, b, c, d;
    if (!Number(w[1], 0, 2, &a) || !Number(w[2], 0, 1, &b) || !Number(w[3], 0, 1, &c) || !Number(w[4], 0, 5, &d)) {
      return Why(why, "settings out of range");
    }
    r.start.frameRateMode = static_cast<uint8_t>(a);
    r.start.bulletOutline = static_cast<uint8_t>(b);
    r.start.backgroundHatch = static_cast<uint8_t>(c);
    r.start.frameCounter6 = static_cast<uint8_t>(d);
  } else if (k == "boss" && w.size() == 5) {
    long long a = 0, b = 0;
    if (!Number(w[1], -32768, 32767, &a) || !Number(w[2], -32768, 32767, &b) || !Single(w[3], &r.start.bossTarget.x) ||
        !Single(w[4], &r.start.bossTarget.y)) {
      return Why(why, "the boss's working values are not numbers");
    }
    r.start.bossWork = {static_cast<int16_t>(a), static_cast<int16_t>(b)};
  } else if (k == "scores" && w.size() == 11) {
    for (int i = 0; i < 10; ++i) {
      if (!Number(w[static_cast<size_t>(i) + 1], 0, 999999999, &v)) return Why(why, "a score is not a number");
      r.start.highScores[static_cast<size_t>(i)] = static_cast<int32_t>(v);
    }
  } else if (k == "frames" && w.size() == 1) {
    // Only these three are required; a header without language, settings, scores or boss keeps the
    // defaults of a new Replay.
    if (!p.seenSeed || !p.seenStart || r.gameVersion.empty()) {
      return Why(why, "the header lacks the version, seed or start");
    }
    p.inFrames = true;
  } else if (k == "end" && p.inFrames && w.size() == 6) {
    unsigned long long hash = 0;
    long long score = 0, stages = 0;
    if (!Number(w[1], 0, 1LL << 40, &v) || !Number(w[2], 0, 0x7FFFFFFF, &score) || !Number(w[3], 0, 255, &stages) ||
        !Hex(w[4], ~0ULL, &hash) || (w[5] != "finished" && w[5] != "unfinished")) {
      return Why(why, "'" + Shown(line) + "' is not an end line");
    }
    // The wider bound above lets an overlong count through to this point, so that it gets its own
    // message instead of being called a malformed line.
    if (v > kLongestReplay) return Why(why, TooLong());
    r.frames = v;
    r.score = static_cast<int32_t>(score);
    r.stagesCleared = static_cast<uint8_t>(stages);
    r.stateHash = hash;
    r.finished = w[5] == "finished";
    p.ended = true;
  } else {
    return Why(why, "'" + Shown(line) + "' is not understood");
  }
  return true;
}

}  // namespace

namespace {

bool ParseReplayText(const std::string& text, const std::string& name, Replay* replay, std::string* error) {
  std::string line;
  size_t at = 0;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = "'" + name + "' " + why;
    return false;
  };
  auto bad = [&](const std::string& why) { return fail("is damaged at line " + std::to_string(number) + ": " + why); };
  // Lines may end in CR LF (a replay copied through another system).
  auto next = [&] {
    // A last line with no line feed is still returned; the position then lies past the end and the
    // next call gives false.
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    line.assign(text, at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  Replay r;
  // One record a line at most, and no more than the longest game's frames: reserved at
  // once, so that the records never stand twice in memory as the list grows.
  r.lines.reserve(static_cast<size_t>(
      std::min<long long>(static_cast<long long>(std::count(text.begin(), text.end(), '\n')), kLongestReplay)));
  const std::string magic = std::string(kMagic) + " ";
  if (!next() || line.rfind(magic, 0) != 0) return fail("is not a replay of this game");
  ++number;
  long long format = 0;
  if (!Number(line.substr(magic.size()), 1, 1000000, &format)) return fail("is not a replay of this game");
  // Tested before the rest is read, so a replay of another format is named as such rather than
  // reported as damaged.
  if (format != kReplayFormat) {
    return fail("is a replay of format " + std::to_string(format) + ", which this game cannot play (it plays format " +
                std::to_string(kReplayFormat) +
                (format > kReplayFormat ? "; a newer version of the game wrote it)" : ")"));
  }
  // Each line is written with a line feed, so a text without a final one was cut. The text cannot
  // be empty here, since the first call of next succeeded.
  if (text.back() != '\n') return fail("is truncated: its last line is cut short");
  ReplayParse p;
  std::string why;
  while (next()) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (p.ended) return bad("text after the end line");
    const std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    // Once the frames have begun, "end" is the only word that leaves the frame parser, so header
    // lines are no longer accepted.
    const bool ok = p.inFrames && w[0] != "end" ? ParseFrameLine(w, line, r, p, &why)
                                                : ParseHeaderOrEndLine(w, line, r, p, &why);
    if (!ok) return bad(why);
  }
  if (!p.ended) return fail("is truncated: it has no end line");
  // At least one frame line is needed, and the last may lie one frame beyond the count at most:
  // with an end of 100, frame 101 passes and 102 is refused.
  if (r.lines.empty() || r.lines.back().frame > r.frames + 1) {
    return fail("is truncated: its frames do not reach its end line");
  }
  *replay = std::move(r);
  return true;
}

}  // namespace

// A replay is a file from outside: whatever goes wrong in reading it is a refusal naming it,
// never the end of the game.
bool ParseReplay(const std::string& text, const std::string& name, Replay* replay, std::string* error) {
  // bad_alloc derives from std::exception, so its handler must stand first to give its own
  // message. Both handlers fall through to the false at the end.
  try {
    return ParseReplayText(text, name, replay, error);
  } catch (const std::bad_alloc&) {
    *error = "'" + name + "' cannot be read: not enough memory for it";
  } catch (const std::exception& e) {
    *error = "'" + name + "' cannot be read: " + e.what();
  }
  return false;
}

bool LoadReplay(const std::string& path, Replay* replay, std::string* error) {
  std::string text, cause;
  bool read = false;
  try {
    // If this throws, read stays false, so running out of memory is reported in the same way as a
    // file that cannot be read.
    read = plat::ReadWholeFile(path, &text, &cause);
  } catch (const std::bad_alloc&) {
    cause = "not enough memory for it";
  }
  if (!read) {
    *error = "cannot read the replay '" + path + "': " + cause;
    return false;
  }
  return ParseReplay(text, path, replay, error);
}
