/*
 * Finds out what lowers the ship's shield by comparing each stage frame with a copy of the frame
 * before, and writes the losses, the blow count and the outcome to a text file. StageLogScreen
 * opens the measurement, StageLogFrame judges each frame and renews the copy, and the next screen
 * that is no stage start closes it by throwing ProgramEnd. They share one static Log, whose done
 * flag keeps it to a single stage.
 */
#include "dev/stage_log.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "dev/switches.h"
#include "platform/platform.h"
#include "shell/geometry.h"
#include "shell/program_end.h"

const char* LossCauseName(LossCause cause) {
  switch (cause) {
    case LossCause::None: return "none";
    case LossCause::Bullets: return "bullets";
    case LossCause::Lasers: return "lasers";
    case LossCause::Collisions: return "collisions";
    case LossCause::OwnShots: return "own-shots";
    case LossCause::Boss: return "boss";
    case LossCause::Unknown: break;
  }
  return "unknown";
}

// Copies the values, since the game state changes in place and the old ones would be lost.
FrameBefore TakeFrameBefore(const GameState& g) {
  FrameBefore b;
  b.shield = g.shield;
  b.invulnerable = g.invulnerable;
  b.bulletState = g.bulletState;
  b.enemyHp = g.enemyHp;
  b.shotPos = g.shotPos;
  b.shotAngle = g.shotAngle;
  b.shotState = g.shotState;
  return b;
}

namespace {

float Gap(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The laser test of the stage loop, read back from the end of the frame.
bool LaserTouches(const GameState& g, int k) {
  // The timer runs down from the duration: with 100, a beam is harmless from 100 to 70 and can hit
  // from 69 to 1.
  if (g.laserTimer[k] == 0 || g.laserTimer[k] >= g.laserDuration[k] - 30) return false;
  if (g.laserOwner[k] < g.enemyPattern.size() && g.enemyPattern[g.laserOwner[k]] == 27) return false;
  const double a = (g.laserAngle[k] - 90) * kDegToRad;
  const float d = Gap(g.laserOrigin[k], g.playerPos);
  // The point on the beam as far from its origin as the ship is; a ship behind the origin is
  // therefore far from it.
  const Point on{g.laserOrigin[k].x + d * static_cast<float>(std::cos(a)),
                 g.laserOrigin[k].y + d * static_cast<float>(std::sin(a))};
  // A wide beam is still growing when it starts to hit: width 30, duration 140, timer 109 gives
  // 31, a reach of 25.5 pixels; from timer 80 on it is 60, a reach of 40.
  const float w = std::min(2 * g.laserWidth[k], static_cast<float>(g.laserDuration[k] - g.laserTimer[k]));
  return w / 2 + 10 > Gap(on, g.playerPos);
}

}  // namespace

LossCause DamageCause(const FrameBefore& before, const GameState& g) {
  if (before.invulnerable != 0 || g.shield >= before.shield) return LossCause::None;
  const int n = g.enemyCount;
  // If records were added or removed, the indices no longer match and the enemy loop is skipped;
  // shots and lasers are still tested.
  const bool sizesMatch = before.bulletState.size() == static_cast<size_t>(n) &&
                          before.enemyHp.size() == static_cast<size_t>(n) &&
                          g.bulletState.size() == static_cast<size_t>(n);
  // Each blow found, with the shield it takes: a bullet 200 (heavy 125), a ram 100, a
  // rebounded shot 75, a beam 25 a frame.
  LossCause cause = LossCause::Unknown;
  int heaviest = 0;
  auto blow = [&](LossCause c, int shield) {
    // Strictly greater, so of equal blows the first found is kept; Unknown stays if none is found.
    if (shield > heaviest) heaviest = shield, cause = c;
  };
  // The fan wave's first steps burst bullets around the ship without harm.
  const bool fanDisc = g.fanPhase >= 1 && g.fanPhase <= 20;
  for (int i = 0; sizesMatch && i < n; ++i) {
    const LossCause owner = IsBossRecord(g, i) ? LossCause::Boss : LossCause::Bullets;
    for (int j = 0; j < kBulletSlots && !fanDisc; ++j) {
      if (before.bulletState[i][j] == 1 && g.bulletState[i][j] == 2 && Gap(g.bulletPos[i][j], g.playerPos) < 14) {
        blow(owner, g.bulletKind[i][j] != 0 ? 125 : 200);
      }
    }
    // A ram costs the enemy exactly one hit point, which tells it from a stronger hit nearby.
    if (!IsBossRecord(g, i) && g.enemyHp[i] + 1 == before.enemyHp[i] && Gap(g.enemyPos[i], g.playerPos) < 24) {
      blow(LossCause::Collisions, 100);
    }
  }
  for (int s = 0; s < kShotSlots; ++s) {
    if (before.shotState[s] != 1 || g.shotState[s] != 0) continue;
    const double a = (before.shotAngle[s] - 90) * kDegToRad;
    // The shot is already gone, so its last place is moved on by one frame: at angle 180, frame
    // step 2 and scroll speed 1, y grows by 10 + 2.
    const Point ahead{
        before.shotPos[s].x + static_cast<float>(std::cos(a) * 5 * g.frameStep),
        before.shotPos[s].y + static_cast<float>(std::sin(a) * 5 * g.frameStep) + g.frameStep * g.scrollSpeed};
    if (Gap(ahead, g.playerPos) < 20) blow(LossCause::OwnShots, 75);
  }
  for (int k = 0; k < kLaserSlots; ++k) {
    if (LaserTouches(g, k)) blow(IsBossRecord(g, g.laserOwner[k]) ? LossCause::Boss : LossCause::Lasers, 25);
  }
  return cause;
}

namespace {

struct Log {
  bool inStage = false;
  bool done = false;
  long long startFrame = 0;
  int blows = 0;  // frames in which the shield took a blow
  FrameBefore before;
  std::ofstream out;
};

Log& TheLog() {
  static Log log;
  return log;
}

void Line(Log& log, const std::string& text) {
  // Opened at the first line, which empties an older file; later lines follow in the same stream.
  if (!log.out.is_open()) log.out.open(Dev().stageLog, std::ios::trunc);
  log.out << text << "\n";
  log.out.flush();
  if (!log.out) std::cerr << "soshojin: cannot write the stage log '" << Dev().stageLog << "'\n";
}

}  // namespace

void StageLogScreen(bool stageBegins, const GameState& g) {
  Log& log = TheLog();
  if (Dev().stageLog.empty() || log.done) return;
  if (stageBegins) {
    // Another start before the end keeps the first start frame and the blow count, and only renews
    // the copy.
    if (log.startFrame == 0) {
      log.startFrame = plat::FrameCount();
      Line(log, "stage " + std::to_string(g.stageIndex + 1) + (g.specialAlert != 0 && g.stageIndex < 4 ? "b" : ""));
    }
    log.inStage = true;
    log.before = TakeFrameBefore(g);
    return;
  }
  // Screens shown before the first stage, such as the title, end nothing.
  if (!log.inStage) return;
  log.done = true;
  Line(log, "blows " + std::to_string(log.blows));
  Line(log, std::string("end ") + (g.lives != 0 ? "cleared " : "lost ") +
                std::to_string(plat::FrameCount() - log.startFrame));
  throw ProgramEnd{0};
}

void StageLogFrame(const GameState& g) {
  Log& log = TheLog();
  if (Dev().stageLog.empty() || !log.inStage || log.done) return;
  if (DamageCause(log.before, g) != LossCause::None) ++log.blows;
  // True only in the frame where the shield reaches 0, so a loss is logged once.
  if (log.before.shield != 0 && g.shield == 0) {
    const char* phase = InGatePhase(g) ? "gate" : InBossFight(g) ? "boss" : "scroll";
    Line(log, "loss " + std::to_string(plat::FrameCount() - log.startFrame) + " " +
                  LossCauseName(DamageCause(log.before, g)) + " " + phase);
  }
  // Must come last, as both tests above need the old copy.
  log.before = TakeFrameBefore(g);
}
