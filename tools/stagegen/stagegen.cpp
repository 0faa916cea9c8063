// stagegen: writes a stage text (the numbers the game's stage compiler reads) from a stage
// design, the readable source of a stage: its colours, gate guard and boss, and its waves,
// each a few formations with a comment saying what the wave is for.
//
//   stagegen DESIGN OUT.txt [--alert]
//
// Design lines (one command a line; '#' starts a comment; blank lines are ignored):
//   walls plain|rebound            enemy bullets burst on the walls, or rebound from them
//   rails R G B                    colour of the side lines
//   rungs R G B                    colour of the horizontal bands
//   guard X Y HP                   the gate guard
//   trigger D                      scroll distance at which the boss fight begins
//   boss PATTERN HP                the boss, always the last record
//   wave D TEXT...                 a wave D pixels of scroll into the stage; TEXT says why
//   single +d X HP P               one enemy d pixels after the wave's start
//   row +d X0 X1 COUNT HP P        COUNT enemies side by side from X0 to X1
//   column +d X COUNT GAP HP P     COUNT enemies one behind the other, GAP apart
//   slant +d X0 X1 COUNT GAP HP P  a diagonal line: x from X0 to X1, each GAP further
//   vee +d X COUNT DX GAP HP P     a leader at X, then pairs DX further out and GAP behind
//   barrier +d                     a shot-stopping bar across the corridor
//   pair +d HP P                   linked side turrets: 26 left with its 27 right (same
//                                  height), or 28 with its 29, both on the right, 60 apart
//   escort X Y HP P                a record the boss commands; Y is its screen height when
//                                  the boss fight begins. Escorts come right before the boss.
// A line that starts with "a:" belongs to the plain stage only, one with "b:" to its alert
// variant only; the alert variant is written with --alert.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Record {
  double y, x;
  int hp, pattern;
};

struct Design {
  int walls = 0;
  long rails = 0, rungs = 0;
  double guardX = 150, guardY = 75;
  int guardHp = 0;
  double trigger = 0;
  int bossPattern = -1, bossHp = 0;
  std::vector<Record> waves;    // in the order written
  std::vector<Record> escorts;  // stored y relative to the trigger line
};

struct Failure {
  std::string what;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  throw Failure{file + ":" + std::to_string(line) + ": " + what};
}

long Colour(double r, double g, double b) {
  return static_cast<long>(r) + 256 * static_cast<long>(g) + 65536 * static_cast<long>(b);
}

// Parses "+d" or "d" as a distance after the wave's start.
bool Offset(const std::string& word, double* out) {
  std::string w = word[0] == '+' ? word.substr(1) : word;
  char* end = nullptr;
  *out = std::strtod(w.c_str(), &end);
  return !w.empty() && *end == '\0';
}

Design Read(const std::string& path, bool alert) {
  std::ifstream in(path);
  if (!in) throw Failure{path + ": cannot open the stage design"};
  Design d;
  double waveAt = -1;
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    if (size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    std::istringstream line(text);
    std::string cmd;
    if (!(line >> cmd)) continue;
    if (cmd == "a:" || cmd == "b:") {
      if ((cmd == "b:") != alert) continue;
      if (!(line >> cmd)) Fail(path, lineNo, "a command must follow " + cmd);
    }
    std::vector<std::string> words;
    for (std::string w; line >> w;) words.push_back(w);
    auto need = [&](size_t n) {
      if (words.size() < n) Fail(path, lineNo, "'" + cmd + "' needs " + std::to_string(n) + " values");
    };
    auto num = [&](size_t i) {
      double v = 0;
      if (!Offset(words[i], &v)) Fail(path, lineNo, "'" + words[i] + "' is not a number");
      return v;
    };
    auto inWave = [&] {
      if (waveAt < 0) Fail(path, lineNo, "'" + cmd + "' outside a wave");
    };
    auto add = [&](double dist, double x, double hp, double p) {
      d.waves.push_back({-(waveAt + dist), x, static_cast<int>(hp), static_cast<int>(p)});
    };
    if (cmd == "walls") {
      need(1);
      if (words[0] != "plain" && words[0] != "rebound") Fail(path, lineNo, "walls are plain or rebound");
      d.walls = words[0] == "rebound" ? 1 : 0;
    } else if (cmd == "rails" || cmd == "rungs") {
      need(3);
      (cmd == "rails" ? d.rails : d.rungs) = Colour(num(0), num(1), num(2));
    } else if (cmd == "guard") {
      need(3);
      d.guardX = num(0), d.guardY = num(1), d.guardHp = static_cast<int>(num(2));
    } else if (cmd == "trigger") {
      need(1);
      d.trigger = num(0);
    } else if (cmd == "boss") {
      need(2);
      d.bossPattern = static_cast<int>(num(0)), d.bossHp = static_cast<int>(num(1));
    } else if (cmd == "wave") {
      need(1);
      waveAt = num(0);  // the rest of the line is the wave's purpose, for the reader
    } else if (cmd == "single") {
      inWave(), need(4);
      add(num(0), num(1), num(2), num(3));
    } else if (cmd == "row") {
      inWave(), need(6);
      int n = static_cast<int>(num(3));
      for (int i = 0; i < n; ++i) add(num(0), num(1) + (n > 1 ? (num(2) - num(1)) * i / (n - 1) : 0), num(4), num(5));
    } else if (cmd == "column") {
      inWave(), need(6);
      for (int i = 0; i < static_cast<int>(num(2)); ++i) add(num(0) + num(3) * i, num(1), num(4), num(5));
    } else if (cmd == "slant") {
      inWave(), need(7);
      int n = static_cast<int>(num(3));
      for (int i = 0; i < n; ++i) {
        add(num(0) + num(4) * i, num(1) + (n > 1 ? (num(2) - num(1)) * i / (n - 1) : 0), num(5), num(6));
      }
    } else if (cmd == "vee") {
      inWave(), need(7);
      add(num(0), num(1), num(5), num(6));
      for (int k = 1; 2 * k - 1 < static_cast<int>(num(2)); ++k) {
        add(num(0) + num(4) * k, num(1) - num(3) * k, num(5), num(6));
        if (2 * k < static_cast<int>(num(2))) add(num(0) + num(4) * k, num(1) + num(3) * k, num(5), num(6));
      }
    } else if (cmd == "barrier") {
      inWave(), need(1);
      add(num(0), 150, 20, 99);
    } else if (cmd == "pair") {
      inWave(), need(3);
      int p = static_cast<int>(num(2));
      if (p == 26) {
        add(num(0), 30, num(1), 26), add(num(0), 270, num(1), 27);
      } else if (p == 28) {
        add(num(0), 270, num(1), 28), add(num(0) + 60, 270, num(1), 29);
      } else {
        Fail(path, lineNo, "a linked pair starts with pattern 26 or 28");
      }
    } else if (cmd == "escort") {
      need(4);
      d.escorts.push_back({num(1), num(0), static_cast<int>(num(2)), static_cast<int>(num(3))});
    } else {
      Fail(path, lineNo, "unknown command '" + cmd + "'");
    }
  }
  if (d.bossPattern < 0) throw Failure{path + ": the design has no boss"};
  if (d.trigger <= 0) throw Failure{path + ": the design has no trigger distance"};
  return d;
}

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string Text(const Design& d) {
  std::ostringstream out;
  const double t = -d.trigger;
  out << d.waves.size() + d.escorts.size() + 1 << "\n";
  out << d.walls << "," << d.rails << "," << d.rungs << "\n";
  out << Number(t) << "\n";
  out << Number(d.guardY) << "," << Number(d.guardX) << "," << d.guardHp << "\n";
  for (const Record& r : d.waves) out << Number(r.y) << "," << Number(r.x) << "," << r.hp << "," << r.pattern << "\n";
  for (const Record& r : d.escorts) {
    out << Number(t + r.y) << "," << Number(r.x) << "," << r.hp << "," << r.pattern << "\n";
  }
  out << Number(t) << ",150," << d.bossHp << "," << d.bossPattern << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--alert")) {
    std::cerr << "usage: stagegen DESIGN OUT.txt [--alert]\n";
    return 2;
  }
  try {
    const std::string text = Text(Read(argv[1], argc == 4));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw Failure{std::string(argv[2]) + ": cannot write the stage text"};
  } catch (const Failure& f) {
    std::cerr << "stagegen: " << f.what << "\n";
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
