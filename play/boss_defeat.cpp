// The end of the gate guard and of the boss.
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "shell/numeric.h"
#include "shell/sound.h"

namespace {

Point RandomBlastPlace() {
  Point p;
  p.x = static_cast<float>(num::IntFloor(plat::Rnd() * 250) + 25);
  p.y = static_cast<float>(num::IntFloor(plat::Rnd() * 75));
  return p;
}

}  // namespace

void CheckBossDefeat(GameState& g) {
  if (g.bossHp != 0 || g.bossDefeated != 0) return;
  g.bossDefeated = 1;
  if (InGatePhase(g)) {
    g.gateOpen = 1;  // the guard is down: the doors start to open
  } else {
    g.crashPos[0] = RandomBlastPlace();
    g.crashTimer[0] = 1;
    g.bossBlastStep = 1;
  }
  if (g.scrollY > 400) {
    AddPoints(g, g.bossHpMax);
    SendCommand("play wavGCrash notify from 0");
    // The boss takes every regular enemy with it, those still waiting above included;
    // barriers and enemies already below the screen score nothing.
    for (int j = 0; j + 1 < g.enemyCount; ++j) {
      if (g.enemyHp[j] == 0) continue;
      g.enemyHp[j] = 0;
      g.enemyBlast[j] = 1;
      if (g.enemyPattern[j] != 99 && g.enemyPos[j].y < 400) AddPoints(g, g.enemyHpMax[j]);
    }
  }
}

void BossBlastSequence(GameState& g) {
  if (g.bossBlastStep == 0) return;
  int step = static_cast<int>(num::Mod(g.bossBlastStep + g.frameStep > 100 ? 100 : g.bossBlastStep + g.frameStep, 100));
  g.bossBlastStep = static_cast<uint8_t>(step);
  g.crashPos[step] = RandomBlastPlace();
  g.crashTimer[step] = 1;
  if (num::Mod(num::IntDiv(step, 2), 40) == 0) SendCommand("play wavGCrash notify from 0");
  if (step == 0) {
    // The gate opens again and the screen turns white, which ends the stage.
    g.gateOpen = 1;
    g.wipeStep = 1;
  }
}
