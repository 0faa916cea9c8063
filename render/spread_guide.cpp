// The guide lines of the shot spread: a V opening upwards from beside the ship, shown for a
// few frames after the spread was changed. A wide black line under a thin white one.
#include "platform/core/exact_math.h"
#include "render/frame_layers.h"
#include "render/sprite.h"
#include "shell/geometry.h"

namespace render {

void DrawSpreadGuide(GameState& g) {
  if (g.spreadFlash == 0) return;
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawCopy;
  const double a = (2 * g.shotSpread - 92) * kDegToRad;
  const double c = exact::Cos(a);
  const double n = exact::Sin(a);
  const double px = g.playerPos.x;
  const double py = g.playerPos.y;
  auto pair = [&](double from, plat::Color colour) {
    plat::Line(back, static_cast<float>(px - 5 - from * c), static_cast<float>(py - 5 + from * n),
               static_cast<float>(px - 5 - 200 * c), static_cast<float>(py - 5 + 200 * n), colour);
    plat::Line(back, static_cast<float>(px + 5 + from * c), static_cast<float>(py - 5 + from * n),
               static_cast<float>(px + 5 + 200 * c), static_cast<float>(py - 5 + 200 * n), colour);
  };
  back.penWidth = 3;
  pair(10, plat::Rgb(0, 0, 0));
  back.penWidth = 1;
  pair(3, plat::Rgb(255, 255, 255));
}

}  // namespace render
