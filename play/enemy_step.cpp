// One enemy record's turn in the slot loop: waiting above the screen, its fire timer,
// ramming, its bullets, its movement, the fan wave, and its explosion.
#include "enemies/move_enemy.h"
#include "play/stage_rules.h"
#include "render/draw.h"
#include "shell/numeric.h"

namespace {

// Whether record i still waits above the screen for the scroll to bring it down. The boss
// and the two records before it stop waiting once the boss fight has begun.
bool WaitingAbove(const GameState& g, int i) {
  const int n = g.enemyCount;
  return g.enemyPos[i].y <= -10 && !(InGatePhase(g) && i == 0) && (i < n - 3 || g.bossHp == 0 || !InBossFight(g));
}

bool Live(const GameState& g, int i) {
  return (!IsBossRecord(g, i) && g.enemyHp[i] != 0) || (IsBossRecord(g, i) && InBossFight(g) && g.bossHp != 0) ||
         (i == 0 && InGatePhase(g));
}

}  // namespace

void EnemyStep(GameState& g, int i) {
  Point& pos = g.enemyPos[i];
  if (WaitingAbove(g, i)) {
    if ((pos.y >= 450 || pos.y <= -10) && num::StoreInteger(g.scrollY) != 0) {
      float extra = g.activeEnemies == 0 ? 1.0f / static_cast<float>(3 - g.frameStep) : 0.0f;
      pos.y += g.frameStep * g.scrollSpeed + extra;
    }
  } else {
    if (g.enemyFireTimer[i] != kHeldFireTimer) {
      g.enemyFireTimer[i] = static_cast<int16_t>(g.enemyFireTimer[i] > g.frameStep ? g.enemyFireTimer[i] - g.frameStep
                                                                                   : 0);
    }
    RamShip(g, i);
    if (g.enemyPattern[i] > 2) BulletStep(g, i);
    uint8_t e = static_cast<uint8_t>(i);
    DrawEnemyBullets(g, e);
    bool gone = g.enemyPos[i].y >= 410 && (!InGatePhase(g) || i != 0) && (!IsBossRecord(g, i) || g.bossHp == 0);
    if (!gone) {
      if (Live(g, i)) {
        if (!IsBossRecord(g, i)) {
          g.activeEnemies = num::ClampByte(g.activeEnemies + 1);
        } else if (InGatePhase(g)) {
          g.activeEnemies = 1;
        }
        // In the gate phase no enemy moves.
        if (!InGatePhase(g)) {
          g.loopIndex = i;
          MoveEnemy(g, g.enemyPattern[i]);
        }
        FanWaveOnRecord(g, i);
      }
      g.loopIndex = i;
      DrawEnemy(g, g.loopIndex);
    }
  }
  // The explosion runs 1..19 and rests at 20.
  if (g.enemyBlast[i] >= 1 && g.enemyBlast[i] <= 19)
    g.enemyBlast[i] = static_cast<uint8_t>(g.enemyBlast[i] + g.frameStep);
}
