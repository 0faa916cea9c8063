// One stage frame, in its fixed order: wait, background, course, ship, lasers, the slot loop
// over enemies, shots and explosions, the ship's loss, and the finished picture.
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "render/draw.h"
#include "shell/frame.h"
#include "shell/sound.h"

namespace {

// For --frame-times: which stage and which part of it the frame shows.
void NameStageFrame(const GameState& g) {
  static const char* const kStages[] = {"stage-1", "stage-2", "stage-3", "stage-4", "stage-5", "stage-6", "stage-7"};
  plat::NameFrames(plat::FrameWord::Screen, kStages[g.stageIndex % 7]);
  plat::NameFrames(plat::FrameWord::Part, InBossFight(g) ? "boss" : InGatePhase(g) ? "gate" : "scroll");
}

}  // namespace

bool RunStageFrame(GameState& g, StageLocals& l) {
  g.fpsClock[0] = static_cast<int32_t>(plat::ClockMs());
  int16_t period = PlayPeriod(g);
  WaitFrame(g, period);
  LoopMusic(g);
  NameStageFrame(g);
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
