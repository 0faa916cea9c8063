// What happens when things meet: enemies ramming the ship, shots and the fan wave against
// the enemies, the gate guard and the boss, and the player's own rebounded shots.
#include <cmath>

#include "platform/core/exact_math.h"
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/sound.h"

namespace {

uint8_t LessHp(uint8_t hp, int by) { return static_cast<uint8_t>(hp > by ? hp - by : 0); }

}  // namespace

void DestroyEnemy(GameState& g, int i, KilledBy by) {
  const int points = g.enemyHpMax[i];
  g.enemyBlast[i] = 1;
  AddPoints(g, points);
  int factor = by == KilledBy::Shot ? 4 : 3;
  g.fanCharge = num::StoreInteger(MinSingle(static_cast<float>(g.fanCharge + factor * points), 2000));
  // Linked turret pairs go down together; the partner scores nothing.
  int partner = -1;
  if (g.enemyPattern[i] == 26 || g.enemyPattern[i] == 28) partner = i + 1;
  if (g.enemyPattern[i] == 27 || g.enemyPattern[i] == 29) partner = i - 1;
  if (partner >= 0 && partner < g.enemyCount) {
    g.enemyBlast[partner] = 1;
    g.enemyHp[partner] = 0;
  }
}

void RamShip(GameState& g, int i) {
  const int n = g.enemyCount;
  if (!(Distance(g.enemyPos[i], g.playerPos) < 22 && i != n - 1 && ShipVulnerable(g) && g.enemyHp[i] != 0 &&
        g.shield != 0)) {
    return;
  }
  g.shield = static_cast<int16_t>(g.shield > 100 ? g.shield - 100 : 0);
  g.energy = static_cast<int16_t>(g.energy > 50 ? g.energy - 50 : 0);
  g.enemyHp[i] = LessHp(g.enemyHp[i], 1);
  SendCommand("play wavDam notify from 0");
  // The spark lies halfway between the ship and the enemy, in whole pixels.
  double r = (AngleTo(g.playerPos, g.enemyPos[i]) - 90) * kDegToRad;
  double d = Distance(g.playerPos, g.enemyPos[i]);
  Point spark = g.playerPos;
  spark.x += static_cast<float>(num::IntDiv(num::StoreLong(d * exact::Cos(r)), 2));
  spark.y += static_cast<float>(num::IntDiv(num::StoreLong(d * exact::Sin(r)), 2));
  AddSpark(g, spark);
  g.lastHitEnemy = static_cast<uint8_t>(i);
  // Ramming destroys without points.
  if (g.enemyHp[i] == 0 && g.enemyBlast[i] == 0) g.enemyBlast[i] = 1;
}

void FanWaveOnRecord(GameState& g, int i) {
  const int fs = g.frameStep;
  if (GuardOrBossRecord(g, i) && InFanWave(g, g.bossPos) && g.bossPos.y > 0 && g.bossHp != 0) {
    g.bossHp = static_cast<int16_t>(g.bossHp > 2 * fs ? g.bossHp - 2 * fs : 0);
    SendCommand("play wavHit notify from 0");
    CheckBossDefeat(g);
    return;
  }
  if (g.enemyHp[i] != 0 && InFanWave(g, g.enemyPos[i]) && g.enemyPos[i].y > 0) {
    g.enemyHp[i] = LessHp(g.enemyHp[i], 2 * fs);
    SendCommand("play wavHit notify from 0");
    if (g.enemyHp[i] == 0 && g.enemyBlast[i] == 0) DestroyEnemy(g, i, KilledBy::FanWave);
  }
}

void ShotHits(GameState& g, int s) {
  const Point shot = g.shotPos[s];
  // The gate guard or the boss takes the shot before anything else.
  if (Distance(shot, g.bossPos) <= 13 && g.bossHp != 0) {
    g.shotState[s] = 2;
    g.bossHp = static_cast<int16_t>(g.bossHp > 1 ? g.bossHp - 1 : 0);
    SendCommand("play wavHit notify from 0");
    CheckBossDefeat(g);
    return;
  }
  // Only a shot that has rebounded from a wall can hurt the ship.
  if (ShipVulnerable(g) && g.shotBounces[s] != 0 && g.shield != 0 && Distance(shot, g.playerPos) <= 13) {
    g.shield = static_cast<int16_t>(g.shield > 75 ? g.shield - 75 : 0);
    g.shotState[s] = 0;
    SendCommand("play wavDam notify from 0");
    AddSpark(g, shot);
  }
  // One shot hurts every enemy within its reach in the same frame; the boss record is not
  // among them (it is hit at bossPos above).
  for (int j = 0; j + 1 < g.enemyCount; ++j) {
    if (g.enemyHp[j] == 0 || g.enemyPos[j].y < -10 || g.enemyPos[j].y > 410) continue;
    if (g.enemyPattern[j] == 99) {
      // A barrier absorbs shots along its whole line and cannot be hurt.
      if (shot.x >= 25 && shot.x <= 275 && std::fabs(shot.y - g.enemyPos[j].y) < 25) g.shotState[s] = 2;
    } else if (Distance(shot, g.enemyPos[j]) <= 18) {
      g.shotState[s] = 2;
      g.enemyHp[j] = LessHp(g.enemyHp[j], 1);
      SendCommand("play wavHit notify from 0");
      g.lastHitEnemy = static_cast<uint8_t>(j);
      if (g.enemyHp[j] == 0 && g.enemyBlast[j] == 0) DestroyEnemy(g, j, KilledBy::Shot);
    }
  }
}
