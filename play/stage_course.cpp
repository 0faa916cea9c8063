// The course of a stage: gate, scroll, boss trigger and end, decided anew every frame from
// the scroll, the gate and the boss fields.
#include "enemies/boss_rules.h"
#include "play/stage_rules.h"
#include "shell/frame.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

// 1/(3 - frameStep): half a pixel per frame step.
float HalfPixelPerStep(const GameState& g) { return 1.0f / static_cast<float>(3 - g.frameStep); }

}  // namespace

void AdvanceScroll(GameState& g) {
  // activeEnemies is still the count of the previous frame here.
  bool idle = g.activeEnemies == 0 && !InBossFight(g) && !InGatePhase(g);
  float& extraScroll = g.scratchPair[0];
  extraScroll = idle ? -HalfPixelPerStep(g) : 0.0f;
  float advance = static_cast<float>(g.frameStep) * g.scrollSpeed - extraScroll;
  g.scrollY += advance;
  g.bossTriggerY += advance;
  g.bossPos.y += advance;
}

void CountDownTimers(GameState& g, StageLocals& l) {
  g.bossTimer = static_cast<int16_t>(g.bossTimer > g.frameStep ? g.bossTimer - g.frameStep : 0);
  l.pauseCooldown = static_cast<uint8_t>(l.pauseCooldown > g.frameStep ? l.pauseCooldown - g.frameStep : 0);
}

void AdvanceWipe(GameState& g) {
  if (g.wipeStep == 0) return;
  if (g.scrollY <= 400 && g.lives != 0) {
    WipeOpenStep(g);
  } else {
    WipeCloseStep(g);
  }
}

void ApplyPhaseRules(GameState& g) {
  const int n = g.enemyCount;
  // Boss trigger: the trigger line has come down past the top of the screen.
  if (g.bossTriggerY > 0) {
    g.scrollSpeed = 0;
    g.bossTriggerY = 0;
    g.bossPos.y = 75;
    g.bossTimer = num::ClampInteger(static_cast<long long>(g.bossHpMax) * 30);
  }
  // Gate reset: the scroll has just passed 400 in this frame, the doors close behind.
  float before = g.scrollY - g.frameStep * g.scrollSpeed - (g.activeEnemies == 0 ? HalfPixelPerStep(g) : 0.0f);
  if (g.scrollY > 400 && before <= 400) g.gateOpen = 0;
  // Gate doors: 0 and 150 are at rest; anything between slides on to 150.
  if (g.gateOpen % 150 != 0) g.gateOpen = num::StoreInteger(MinSingle(g.gateOpen + 5.0f * g.frameStep, 150));
  // Scroll start, held on every frame until the scroll has passed 400.
  if (g.scrollY < 400 && g.gateOpen == 150) {
    g.scrollSpeed = (g.stageIndex == 2 || g.stageIndex == 4) ? 1.6f : 0.6f;
    if (n > 0) g.bossHpMax = g.enemyHpMax[n - 1];
    g.bossHp = g.bossHpMax;
    g.bossPos = {150, g.bossTriggerY + 75};
    g.bossDefeated = 0;
  }
  g.blinkCounter = static_cast<uint8_t>((g.blinkCounter + 1) % 32);
  // The gate guard drifts between x = 100 and x = 200.
  if (InGatePhase(g)) {
    SwayStep(g);
    TurnAtSwayEdges(g);
  }
}

bool StageEnded(const GameState& g) {
  return g.wipeStep == 400 && (g.bossHp == 0 || (g.lives == 0 && g.deathTimer == 21));
}

bool GuardOrBossRecord(const GameState& g, int i) {
  // Deliberate: the rule i Mod (N - 1) = 0 would divide by zero with a single record.
  return i == 0 || i == g.enemyCount - 1;
}
