// Hit sparks with their rings (blue triple rings while the shield is full, else one red
// ring), and the fan wave: rings contracting onto its origin, then five trailing arcs.
#include <algorithm>

#include "render/frame_layers.h"
#include "render/sprite.h"
#include "shell/geometry.h"

namespace render {

namespace {

void DrawSpark(GameState& g, int i) {
  const int s = g.sparkTimer[i];
  if (s == 0) return;
  plat::Surface& back = g.PicBack;
  const Point& p = g.sparkPos[i];
  const int f = (s - 1) / 2;
  DrawMaskedSprite(back, Round(p.x - 5.0), Round(p.y - 5.0), 10, 10, g.PicDamage, 10 * f, 10, 10 * f, 0);
  const int grow = (40 - s) * s;
  if (g.shield == g.shieldMax && i == 0) {
    const plat::Color blue = PenRgb(13 * s, 13 * s, 255);
    plat::Circle(back, p.x, p.y, grow / 15.0f, blue);
    plat::Circle(back, p.x, p.y, grow / 10.0f, blue);
    plat::Circle(back, p.x, p.y, grow / 7.0f, blue);
  } else {
    plat::Circle(back, p.x, p.y, grow / 15.0f, PenRgb(255, 13 * s, 13 * s));
  }
}

void DrawFanWave(GameState& g, int i) {
  plat::Surface& back = g.PicBack;
  const int phase = g.fanPhase;
  const Point& o = g.fanOrigin;
  if (phase != 0 && phase < 20) {
    const float r = MaxSingle(static_cast<float>(20 - phase), 0) * 4 + 3 * i;
    plat::Circle(back, o.x, o.y, r, PenRgb(13 * phase, 13 * phase, 255));
  }
  if (phase >= 20) {
    // The upper sector, 60 degrees to either side of straight up.
    back.drawMode = plat::kDrawCopy;
    const float r = MaxSingle(static_cast<float>((phase - 20) * 5 - 10 * i), 0);
    plat::Arc(back, o.x, o.y, r, PenRgb(60 * i, 60 * i, 30 * i + 130), 0.5235987755982984f, 2.6179938779914917f);
    back.drawMode = plat::kDrawMask;
  }
}

}  // namespace

void DrawSparksAndFanWave(GameState& g) {
  // The rings tint what is below them: they are drawn in the resting mask mode.
  g.PicBack.drawMode = plat::kDrawMask;
  g.PicBack.penWidth = 3;
  for (int i = 0; i <= 4; ++i) {
    DrawSpark(g, i);
    DrawFanWave(g, i);
  }
}

}  // namespace render
