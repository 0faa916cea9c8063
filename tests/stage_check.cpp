// The stage checker. Each rule names why it exists in its message, so that a stage designer
// can see at once what to move.
#include "stage_check.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

struct BossRule {
  int pattern;
  int minHp;  // enough hit points to reach every phase of the boss
};

// Stage number to its boss. Stage 4's boss is the one the loader gives its 1024 fire timer.
const BossRule kBosses[7] = {{0, 0}, {100, 113}, {102, 150}, {101, 120}, {103, 150}, {105, 151}, {106, 220}};

// Hue ranges (degrees) of each stage's background; stage 5's steel is nearly grey.
struct Palette {
  float hueLo, hueHi;
  bool grey;
};
const Palette kPalettes[7] = {{0, 0, false},   {195, 235, false}, {160, 200, false}, {70, 125, false},
                              {20, 50, false}, {0, 360, true},    {245, 295, false}};

bool Drifts(int p) { return (p >= 3 && p <= 6) || (p >= 11 && p <= 25); }
bool Ordinary(int p) { return p <= 29 || p == 99; }
bool Linked(int p) { return p >= 26 && p <= 29; }

struct Hsv {
  float hue, sat;
};
Hsv ToHsv(int32_t c) {
  float r = (c & 255) / 255.0f, g = ((c >> 8) & 255) / 255.0f, b = ((c >> 16) & 255) / 255.0f;
  float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  float h = 0;
  if (d > 0) {
    if (mx == r) h = 60 * std::fmod((g - b) / d + 6, 6.0f);
    else if (mx == g) h = 60 * ((b - r) / d + 2);
    else h = 60 * ((r - g) / d + 4);
  }
  return {h, mx > 0 ? d / mx : 0};
}

class Report {
 public:
  Report(const StageName& name, std::vector<std::string>* out) : name_(name.Text()), out_(out) {}
  void Stage(const std::string& rule, const std::string& what) { out_->push_back(name_ + ": " + rule + ": " + what); }
  void Record(int i, const std::string& rule, const std::string& what) {
    out_->push_back(name_ + ", record " + std::to_string(i) + ": " + rule + ": " + what);
  }

 private:
  std::string name_;
  std::vector<std::string>* out_;
};

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Screen height of record r when the boss fight begins: waiting records and the trigger
// line come down together, and drifting enemies keep their place on the background.
float HeightAtTrigger(const StageFile& s, const StageRecord& r) { return r.y - s.bossTriggerY; }

// The longest wait a pattern sets on its own fire timer when it fires, standing at screen
// height h once the scroll has stopped; 0 for a pattern that never fires there.
int OwnWait(int p, float h) {
  if (p >= 3 && p <= 6) return (6 - p) * (6 - p) * 20 + 10;
  if (p >= 7 && p <= 10) return 100;
  if (p >= 11 && p <= 14) return h >= -10 ? 200 : 0;
  if (p >= 15 && p <= 18) return p % 2 != 0 ? 100 : 50;
  if (p >= 19 && p <= 22) return p % 2 != 0 ? 75 : 50;
  if (p >= 23 && p <= 25) return 5 + 10 * (26 - p) * (26 - p);  // the pause after a burst
  if (p == 26 || p == 27) return h >= 50 ? 200 : 0;             // their lasers open from y 50 down
  if (p == 28 || p == 29) return 200;                           // they follow the ship down to it
  return 0;
}

// Side turrets 26 and 27 hold their place like the drifting patterns.
bool HoldsItsPlace(int p) { return Drifts(p) || p == 26 || p == 27; }
bool AimedFan(int p) { return p == 7 || p == 9; }
bool AimedShooter(int p) { return p == 3; }

// What a boss looks for before an order to a record takes effect.
enum class Gate {
  None,
  TimerZero,      // the record's fire timer at 0
  TimerHundreds,  // the record's fire timer at a multiple of 100
};

// One order a boss gives a record before it. The record's own turn comes before the boss's in
// every frame, so a pattern that fires resets its fire timer before the boss looks: the boss
// sees the pattern's wait counting down and never the 0 at which it fired.
struct Order {
  int boss;
  int fromEnd;         // the record n - fromEnd of n
  const char* record;  // what the record is to the boss
  const char* order;
  Gate gate;
  bool (*fits)(int pattern);  // the patterns the order needs besides its gate
  const char* fitsText;
};

const Order kOrders[] = {
    {105, 2, "gun G1 of boss 105", "the curtains (150 to 126 hit points)", Gate::TimerZero, HoldsItsPlace,
     "a pattern that holds its place"},
    {105, 2, "gun G1 of boss 105", "the alternating curtains (125 to 101)", Gate::TimerZero, HoldsItsPlace,
     "a pattern that holds its place"},
    {105, 2, "gun G1 of boss 105", "the comb (100 to 51)", Gate::TimerZero, HoldsItsPlace,
     "a pattern that holds its place"},
    {105, 2, "gun G1 of boss 105", "the sweeping columns (50 and below)", Gate::TimerZero, HoldsItsPlace,
     "a pattern that holds its place"},
    {105, 3, "gun G2 of boss 105", "the alternating curtains (125 to 101)", Gate::TimerZero, HoldsItsPlace,
     "a pattern that holds its place"},
    {105, 3, "gun G2 of boss 105", "the sweeping columns (50 and below)", Gate::TimerZero, HoldsItsPlace,
     "a pattern that holds its place"},
    {101, 3, "escort of boss 101", "the extra lasers and the new escort that follow its loss", Gate::None,
     HoldsItsPlace, "a pattern that holds its place on the screen, where shots reach it"},
    {101, 2, "escort of boss 101", "the extra lasers and the new escort that follow its loss", Gate::None,
     HoldsItsPlace, "a pattern that holds its place on the screen, where shots reach it"},
    {103, 3, "escort of boss 103", "the switch between fans of four and three", Gate::TimerHundreds, AimedFan,
     "an aimed fan (pattern 7 or 9), which the second phase waits for"},
    {103, 2, "escort of boss 103", "the switch between fans of four and three", Gate::TimerHundreds, AimedFan,
     "an aimed fan (pattern 7 or 9), which the second phase waits for"},
    {106, 2, "escort of boss 106", "the exchange of escorts at 219 hit points", Gate::None, AimedShooter,
     "pattern 3, which the exchange waits for"},
};

// The boss's orders to record i, standing at height h when the fight begins: each order its
// pattern makes dead is one message.
void CheckOrders(const StageFile& s, int i, float h, Report& rep) {
  const int n = static_cast<int>(s.records.size());
  const int boss = s.records.back().pattern;
  const int p = s.records[i].pattern;
  const int wait = OwnWait(p, h);
  for (const Order& o : kOrders) {
    if (o.boss != boss || n - o.fromEnd != i) continue;
    std::string why;
    if (o.gate == Gate::TimerZero && wait != 0) {
      why = "pattern " + std::to_string(p) + " fires by itself at height " + Num(h) + " and sets its fire timer to " +
            std::to_string(wait) +
            " before the boss looks for 0; it needs a pattern that leaves its fire timer to the boss";
    } else if (o.gate == Gate::TimerHundreds && wait != 0 && wait < 100) {
      why = "pattern " + std::to_string(p) + " counts its fire timer down from " + std::to_string(wait) +
            ", so the boss never finds it at a multiple of 100";
    } else if (o.fits != nullptr && !o.fits(p)) {
      why = "it needs " + std::string(o.fitsText) + ", not pattern " + std::to_string(p);
    }
    if (!why.empty())
      rep.Record(i, "boss orders", std::string(o.record) + ": the order for " + o.order + " is dead: " + why);
  }
}

void CheckEscorts(const StageFile& s, Report& rep) {
  const int n = static_cast<int>(s.records.size());
  const int boss = s.records.back().pattern;
  struct Need {
    int index;
    float lo, hi;  // screen height band at the trigger
    const char* role;
  };
  std::vector<Need> needs;
  if (boss == 100) {
    for (int k = 4; k >= 2; --k) needs.push_back({n - k, 20, 160, "escort of boss 100"});
  } else if (boss == 101 || boss == 106) {
    for (int k = 3; k >= 2; --k)
      needs.push_back({n - k, 20, 120, boss == 101 ? "escort of boss 101" : "escort of boss 106"});
  } else if (boss == 103) {
    for (int k = 3; k >= 2; --k) needs.push_back({n - k, -150, 75, "escort of boss 103"});
  } else if (boss == 105) {
    // The guns stand wholly below the boss gauge (y 19 to 26): their sprites are 30 high.
    needs.push_back({n - 4, 20, 250, "record before the guns of boss 105"});
    needs.push_back({n - 3, 42, 60, "gun position of boss 105"});
    needs.push_back({n - 2, 42, 60, "gun position of boss 105"});
  }
  for (const Need& need : needs) {
    if (need.index < 1) {
      rep.Stage("escorts", "too few records for the " + std::string(need.role));
      continue;
    }
    const StageRecord& r = s.records[need.index];
    const float h = HeightAtTrigger(s, r);
    if (h < need.lo || h > need.hi) {
      rep.Record(need.index, "escorts",
                 std::string(need.role) + " stands at height " + Num(h) + " when the boss fight begins, not within " +
                     Num(need.lo) + " to " + Num(need.hi));
    }
    // The guns of boss 105 may be a linked pair: the boss fires from them, destroyed or not.
    const bool gun = boss == 105 && need.index >= n - 3;
    if (r.pattern == 99 || (Linked(r.pattern) && !gun) || r.pattern >= 30) {
      rep.Record(
          need.index, "escorts",
          std::string(need.role) + " has pattern " + std::to_string(r.pattern) + ", which the boss cannot command");
    } else if (boss == 100 && !Drifts(r.pattern)) {
      rep.Record(need.index, "escorts", "escort of boss 100 must drift with the background");
    } else {
      CheckOrders(s, need.index, h, rep);
    }
    if (r.x < 40 || r.x > 260) rep.Record(need.index, "escorts", "stands outside the corridor at x " + Num(r.x));
  }
}

}  // namespace

std::string StageName::Text() const { return "stage " + std::to_string(number) + (alert ? "b" : ""); }

float StageScrollSpeed(int number) { return number == 3 || number == 5 ? 1.6f : 0.6f; }

float StageScrollSeconds(const StageFile& s, int number) {
  return -s.bossTriggerY / (StageScrollSpeed(number) * 60.0f);
}

namespace {

// The boss: the last record, of the stage's boss pattern and strong enough for its phases.
void CheckBoss(const StageFile& s, const StageName& name, Report& rep) {
  const int n = static_cast<int>(s.records.size());
  const BossRule& boss = kBosses[name.number];
  const StageRecord& last = s.records.back();
  if (last.pattern != boss.pattern) {
    rep.Record(n - 1, "boss",
               "the last record must be boss " + std::to_string(boss.pattern) + ", not pattern " +
                   std::to_string(last.pattern));
  } else if (last.strength < boss.minHp) {
    rep.Record(n - 1, "boss",
               "boss " + std::to_string(boss.pattern) + " needs at least " + std::to_string(boss.minHp) +
                   " hit points to reach all its phases, has " + std::to_string(last.strength));
  }
}

// The gate: its guard within the closed gate, and record 0 waiting above the screen.
void CheckGate(const StageFile& s, Report& rep) {
  if (s.bossHpMax < 5 || s.bossHpMax > 150) {
    rep.Stage("gate guard", "hit points " + std::to_string(s.bossHpMax) + " are not within 5 to 150");
  }
  if (s.bossX < 100 || s.bossX > 200 || s.bossY < 30 || s.bossY > 130) {
    rep.Stage("gate guard", "stands at (" + Num(s.bossX) + ", " + Num(s.bossY) + "), outside the closed gate");
  }
  const StageRecord& first = s.records[0];
  if (first.y > -10) {
    rep.Record(0, "gate", "record 0 is live and shown while the gate is closed; it must wait above the screen");
  }
  if (first.pattern > 25 || first.pattern >= 99) {
    rep.Record(0, "gate", "record 0 must be a plain enemy, not pattern " + std::to_string(first.pattern));
  }
}

// The length of the scroll, the walls and the colours of the rails and rungs.
void CheckCourse(const StageFile& s, const StageName& name, Report& rep) {
  const float seconds = StageScrollSeconds(s, name.number);
  if (seconds < 160 || seconds > 250) {
    rep.Stage("length", "the scroll to the boss takes " + Num(std::round(seconds)) + " s, not 160 to 250 s");
  }
  const bool rebound = name.number == 3 || name.number == 5;
  if ((s.reflectWalls == 1) != rebound) {
    rep.Stage("walls", rebound ? "this stage has rebounding walls" : "this stage has no rebounding walls");
  }
  const Palette& pal = kPalettes[name.number];
  for (int32_t c : {s.sideLineColor, s.bandLineColor}) {
    Hsv h = ToHsv(c);
    bool ok = pal.grey ? h.sat <= 0.3f : (h.sat >= 0.15f && h.hue >= pal.hueLo && h.hue <= pal.hueHi);
    if (!ok) rep.Stage("colours", "line colour " + std::to_string(c) + " does not suit the stage's background");
  }
  if (s.sideLineColor == s.bandLineColor) rep.Stage("colours", "rails and rungs need two different colours");
}

// One ordinary record i (not the boss); `escort` when it stands among the boss's escorts.
void CheckRecord(const StageFile& s, int i, bool escort, Report& rep) {
  const int n = static_cast<int>(s.records.size());
  const StageRecord& last = s.records.back();
  const StageRecord& r = s.records[i];
  if (!Ordinary(r.pattern)) {
    rep.Record(i, "patterns", "pattern " + std::to_string(r.pattern) + " is a boss or does nothing");
    return;
  }
  if (r.strength == 0) rep.Record(i, "strength", "an enemy without hit points never appears");
  if (!escort && (r.y > -10 || HeightAtTrigger(s, r) < 150)) {
    rep.Record(i, "placement", "waits at y " + Num(r.y) + ": it must enter after the gate and before the boss fight");
  }
  if (r.x < 25 || r.x > 275) rep.Record(i, "placement", "x " + Num(r.x) + " lies outside the corridor");
  if (r.pattern == 99 && escort) rep.Record(i, "barrier", "a barrier among the escorts would shield the boss");
  if (r.pattern == 26 || r.pattern == 28) {
    const int want = r.pattern + 1;
    if (i + 2 >= n || s.records[i + 1].pattern != want) {
      rep.Record(i, "linked pair",
                 "pattern " + std::to_string(r.pattern) + " must be followed by its partner " + std::to_string(want) +
                     ", not " + (i + 2 >= n ? std::string("the boss") : std::to_string(s.records[i + 1].pattern)));
    }
  }
  if (r.pattern == 27 || r.pattern == 29) {
    const int want = r.pattern - 1;
    if (i == 0 || s.records[i - 1].pattern != want) {
      rep.Record(i, "linked pair",
                 "pattern " + std::to_string(r.pattern) + " must follow its partner " + std::to_string(want));
    }
  }
  const bool gunOf105 = last.pattern == 105 && i >= n - 3;
  if (Linked(r.pattern) && escort && !gunOf105) rep.Record(i, "linked pair", "linked turrets cannot be escorts");
  // Which way each turret fires: 26 to the right from the left wall, 27 to the left from
  // the right wall at the same height, 28 and 29 to the left from the right side.
  if (r.pattern == 26 && r.x > 100) rep.Record(i, "linked pair", "pattern 26 fires to the right: place it on the left");
  if (r.pattern >= 27 && r.pattern <= 29 && r.x < 200) {
    rep.Record(i, "linked pair", "pattern " + std::to_string(r.pattern) + " fires to the left: place it on the right");
  }
  if (r.pattern == 27 && i > 0 && s.records[i - 1].pattern == 26 && s.records[i - 1].y != r.y) {
    rep.Record(i, "linked pair", "pattern 27 must stand level with its partner 26");
  }
}

}  // namespace

std::vector<std::string> CheckStage(const StageFile& s, const StageName& name) {
  std::vector<std::string> out;
  Report rep(name, &out);
  const int n = static_cast<int>(s.records.size());
  if (name.number < 1 || name.number > 6 || (name.alert && name.number > 4)) {
    rep.Stage("name", "there is no such stage");
    return out;
  }
  if (n < 2 || n != s.enemyCount) {
    rep.Stage("records", "needs 2 to 255 records, counted in the header (has " + std::to_string(n) + ", header says " +
                             std::to_string(s.enemyCount) + ")");
    return out;
  }
  CheckBoss(s, name, rep);
  CheckGate(s, rep);
  CheckCourse(s, name, rep);
  const int last = s.records.back().pattern;
  const int escorts = last == 100 || last == 105 ? 3 : (last == 102 ? 0 : 2);
  for (int i = 0; i + 1 < n; ++i) CheckRecord(s, i, i >= n - 1 - escorts, rep);
  CheckEscorts(s, rep);
  return out;
}

namespace {

// Bullets (or laser openings, counted as three) per 100 steps, heavy bullets a little more.
double FireRate(int p) {
  static const double kRate[30] = {0, 0,  0, 0.5, 1.1, 3.3, 10,  4,  4,   3,   3,  1.5, 1.5, 3, 3,
                                   8, 16, 8, 16,  8.7, 13,  6.7, 10, 5.4, 9.3, 16, 1.5, 0,   2, 2};
  return p >= 0 && p < 30 ? kRate[p] : 0;
}

}  // namespace

double StagePressure(const StageFile& s, int number) {
  double sum = 0;
  for (size_t i = 0; i + 1 < s.records.size(); ++i) {
    const StageRecord& r = s.records[i];
    sum += FireRate(r.pattern) * (1 + std::min<int>(r.strength, 30) / 4.0);
  }
  return sum / std::max(StageScrollSeconds(s, number), 1.0f) * 10;
}

std::vector<std::string> CheckStageSet(const std::vector<StageFile>& stages, const std::vector<StageName>& names) {
  std::vector<std::string> out;
  struct Family {
    int lo, hi;
  };
  const Family kFamilies[] = {{0, 2},   {3, 6},   {7, 8},   {9, 10},  {11, 12}, {13, 14},
                              {15, 18}, {19, 22}, {23, 25}, {26, 27}, {28, 29}, {99, 99}};
  std::set<int> used;
  for (const StageFile& s : stages) {
    for (const StageRecord& r : s.records) used.insert(r.pattern);
  }
  for (const Family& f : kFamilies) {
    bool any = false;
    for (int p = f.lo; p <= f.hi; ++p) any = any || used.count(p) != 0;
    if (!any) {
      out.push_back("stage set: families: no stage uses patterns " + std::to_string(f.lo) + " to " +
                    std::to_string(f.hi));
    }
  }
  for (size_t a = 0; a < stages.size(); ++a) {
    if (!names[a].alert) continue;
    for (size_t b = 0; b < stages.size(); ++b) {
      if (names[b].alert || names[b].number != names[a].number) continue;
      const double pa = StagePressure(stages[a], names[a].number), pb = StagePressure(stages[b], names[b].number);
      if (pa < 1.25 * pb) {
        out.push_back(names[a].Text() + ": difficulty: the alert variant fires " + Num(pa) + ", barely more than " +
                      names[b].Text() + " (" + Num(pb) + ")");
      }
    }
  }
  return out;
}
