/*
 * Paints the stage picture onto the back buffer anew on each call: background, heading, the five
 * ring nodes with their marks and pulse rings, and the centre node last. The game's progress
 * fields decide what is drawn, but drawing also writes to the game state: nodeStage follows the
 * node being drawn, and a clear-mark pulse sets that stage's state to 2. One call can therefore
 * change what the next one shows.
 */
#include "frontend/stage_select.h"

#include <string>

#include "platform/core/exact_math.h"
#include "platform/platform.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

constexpr int kCentreStageIndex = 5;

// Three widening rings around a node, drawn in mask mode so that they only darken.
void DrawRings(plat::Surface& back, float cx, float cy, double t, plat::Color colour) {
  back.drawMode = plat::kDrawMask;
  back.penWidth = 5;
  // The radii grow with the square of t, as t * t / 16, / 20 and / 24: t = 39 gives about 95, 76
  // and 63 pixels.
  plat::Circle(back, cx, cy, static_cast<float>((t / 8) * (t / 2)), colour);
  plat::Circle(back, cx, cy, static_cast<float>((t / 10) * (t / 2)), colour);
  plat::Circle(back, cx, cy, static_cast<float>((t / 12) * (t / 2)), colour);
  back.penWidth = 1;
}

}  // namespace

void DrawStageSelect(GameState& g, uint8_t pulseTime, uint8_t hideNumbers) {
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawCopy;
  plat::Box(back, 0, 0, 300, 400, plat::Rgb(230, 230, 230), true);
  if (g.endingKind == 0) {
    const std::string& heading = Text(TextId::StageSelect);
    DrawText(g, heading, 77, 10, 18, 15);
    DrawText(g, heading, 86, 10, 18, 7);
    DrawText(g, heading, 80, 10, 18, 8);
  }
  plat::Circle(back, 150, 160, 80, kPalette[8]);
  for (int i = 0; i < 5; ++i) {
    g.nodeStage = kNodeOfStage[i];
    // The nodes stand 72 degrees apart, clockwise from the top because y grows downwards: node 0
    // lies at (150, 80).
    double a = (72.0 * i - 90) * kDegToRad;
    float cx = static_cast<float>(150 + 80 * exact::Cos(a));
    float cy = static_cast<float>(160 + 80 * exact::Sin(a));
    plat::Box(back, cx - 20, cy - 20, cx + 30, cy + 30, kPalette[15], false);
    if (i == g.selectedNode && g.endingKind == 0) {
      plat::Box(back, cx - 25, cy - 25, cx + 25, cy + 25, kPalette[7], true);
    } else if (g.stageState[g.nodeStage] >= 2 && g.endingKind != 2) {
      plat::Line(back, cx - 25, cy - 25, cx + 25, cy + 25, kPalette[8]);
      plat::Line(back, cx + 25, cy - 25, cx - 25, cy + 25, kPalette[8]);
    }
    plat::Box(back, cx - 25, cy - 25, cx + 25, cy + 25, kPalette[8], false);
    plat::Box(back, cx - 24, cy - 24, cx + 26, cy + 26, kPalette[7], false);
    if (hideNumbers == 0) {
      DrawText(g, std::to_string(g.nodeStage + 1), num::StoreInteger(cx - 9), num::StoreInteger(cy - 17), 24, 8);
    }
    int t = pulseTime;
    uint8_t& state = g.stageState[g.nodeStage];
    // States 1 and 2 pulse, 0 and 3 do not. State 1 turns to 2 after this node's cross was
    // decided, so the cross appears from the next call.
    if (t >= 1 && t <= 39 && state % 3 != 0) {
      int c = num::StoreInteger(6.5 * t);
      DrawRings(back, cx, cy, t, plat::Rgb(255, c > 255 ? 255 : c, c > 255 ? 255 : c));
      state = 2;
    } else if (t / 40 == 1 && t % 20 != 0 && state == 0) {
      int b = t - 40;
      int c = num::StoreInteger(6.5 * b);
      DrawRings(back, cx, cy, b, plat::Rgb(c > 255 ? 255 : c, c > 255 ? 255 : c, 255));
    }
  }
  // The centre builds up in steps: three cleared stages give the offset frame, four add the box
  // and its selection fill, five the number.
  if (g.specialAlert == 1 && g.stagesCleared >= 3) {
    plat::Box(back, 130, 140, 180, 190, kPalette[15], false);
    if (g.stagesCleared >= 4) {
      if (g.selectedNode == 5) plat::Box(back, 125, 135, 175, 185, kPalette[7], true);
      plat::Box(back, 125, 135, 175, 185, kPalette[8], false);
      plat::Box(back, 126, 136, 176, 186, kPalette[7], false);
    }
    if (g.stagesCleared == 5) DrawText(g, std::to_string(kCentreStageIndex + 1), 141, 143, 24, 8);
  }
}
