// The gauges: the boss's (or gate guard's) at the top, the one over the enemy hit last, and
// the player's fan charge, energy and shield at the bottom left. Frames are drawn in copy
// mode; the filled parts in mask mode, so they tint the scene behind them.
#include "render/frame_layers.h"
#include "render/sprite.h"
#include "shell/text.h"

namespace render {

namespace {

// A share of a full value; an empty full value counts as an empty gauge.
float Share(int value, int full) { return full != 0 ? static_cast<float>(value) / static_cast<float>(full) : 0.0f; }

const plat::Color kBlack = plat::Rgb(0, 0, 0);
const plat::Color kWhite = plat::Rgb(255, 255, 255);

}  // namespace

// While the stage begins to scroll the gate guard's gauge shrinks to the middle; as the end
// gate comes down the boss's gauge opens from the middle.
void DrawBossGauge(GameState& g) {
  if (!(g.bossTriggerY >= -50 || g.scrollY <= 25)) return;
  plat::Surface& back = g.PicBack;
  const float h = Share(g.bossHp, g.bossHpMax);
  if (g.scrollY <= 25) {
    const float s = g.scrollY;
    const float z = InGatePhase(g) ? 1.0f : 0.0f;
    plat::Box(back, 4 * s + 49, 19, 251 - 4 * s, 26, kBlack, false);
    plat::Box(back, 4 * s + 50, 20, 250 - 4 * s, 25, kWhite, false);
    back.drawMode = plat::kDrawMask;
    plat::Box(back, 4 * s + 50, 20, 4 * s + 50 + 200 * h * z, 25, kPalette[12], true);
  } else {
    const float t = g.bossTriggerY;
    plat::Box(back, 49 - 2 * t, 19, 251 + 2 * t, 26, kBlack, false);
    plat::Box(back, 50 - 2 * t, 20, 250 + 2 * t, 25, kWhite, false);
    back.drawMode = plat::kDrawMask;
    plat::Box(back, 50 - 2 * t, 20, 50 - 2 * t + (200 + 4 * t) * h, 25, kPalette[12], true);
  }
}

void DrawLastHitGauge(GameState& g) {
  const int e = g.lastHitEnemy;
  if (e >= static_cast<int>(g.enemyPos.size()) || g.enemyHp[e] == 0) return;
  const float x = g.enemyPos[e].x;
  const float y = g.enemyPos[e].y;
  if (!(y < 400)) return;
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawCopy;
  plat::Box(back, x - 24, y - 24, x + 26, y - 21, kBlack, false);
  plat::Box(back, x - 25, y - 25, x + 25, y - 20, kWhite, false);
  back.drawMode = plat::kDrawMask;
  // Deliberate: a record whose strength is 0 in the data shows a full gauge rather than
  // dividing by zero.
  const float share = g.enemyHpMax[e] != 0 ? Share(g.enemyHp[e], g.enemyHpMax[e]) : 1.0f;
  plat::Box(back, x - 25, y - 25, x - 25 + 50 * share, y - 20, kPalette[4], true);
}

void DrawPlayerGaugeFrames(GameState& g) {
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawCopy;
  plat::Box(back, 10, 365, 110, 370, kWhite, false);
  plat::Box(back, 10, 372, 160, 377, kWhite, false);
  plat::Box(back, 10, 379, 210, 389, kWhite, false);
}

void DrawPlayerGaugeContents(GameState& g) {
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawMask;
  plat::Box(back, 10, 365, g.fanCharge / 2000.0f * 100 + 10, 370, kPalette[3], true);
  plat::Box(back, 9, 364, 111, 371, kBlack, false);
  plat::Box(back, 10, 372, Share(g.energy, g.energyMax) * 150 + 10, 377, kPalette[1], true);
  plat::Box(back, 9, 371, 161, 378, kBlack, false);
  plat::Box(back, 10, 379, Share(g.shield, g.shieldMax) * 200 + 10, 389, kPalette[9], true);
  plat::Box(back, 9, 378, 211, 390, kBlack, false);
}

}  // namespace render
