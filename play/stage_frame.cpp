// One stage frame, in its fixed order: wait, background, course, ship, lasers, the slot loop
// over enemies, shots and explosions, the ship's loss, and the finished picture.
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "render/draw.h"
#include "shell/frame.h"
#include "shell/sound.h"

bool RunStageFrame(GameState& g, StageLocals& l) {
  g.fpsClock[0] = static_cast<int32_t>(plat::ClockMs());
  int16_t period = PlayPeriod(g);
  WaitFrame(g, period);
  LoopMusic(g);
  DrawBackground(g);

  AdvanceScroll(g);
  CountDownTimers(g, l);
  CheckExtraShip(g);
  AdvanceWipe(g);
  ApplyPhaseRules(g);

  ShipBookkeeping(g);
  ShipKeys(g, l);
  CorridorWalls(g, l);

  g.activeEnemies = 0;
  for (int k = 0; k < kLaserSlots; ++k) {
    if (k < 5) SparkStep(g, k);
    LaserStep(g, k);
    g.loopIndex = k;
    DrawLaser(g, g.loopIndex);
  }

  // The drawing and enemy procedures get the index in loopIndex and may use it themselves,
  // so the loop keeps its own counter.
  const int last = g.loopLast;
  for (int i = 0; i <= last; ++i) {
    if (i < g.enemyCount) EnemyStep(g, i);
    if (i < kShotSlots) {
      CrashStep(g, i);
      ShotStep(g, i);
      g.loopIndex = i;
      DrawShotAndCrash(g, g.loopIndex);
    }
  }

  BossBlastSequence(g);
  ShipLossAndReplacement(g);
  uint8_t present = 0;
  FinishFrame(g, present);
  return StageEnded(g);
}
