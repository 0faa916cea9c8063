// Slot i of two tables the stage loop walks with one index: the player's shot and the
// closing explosion, which is shown four times in mirror-image places across the screen.
#include "platform/core/exact_math.h"
#include "render/draw.h"
#include "render/sprite.h"
#include "shell/geometry.h"

namespace {

void DrawShot(GameState& g, int32_t i) {
  const uint8_t s = g.shotState[i];
  const Point& p = g.shotPos[i];
  plat::Surface& back = g.PicBack;
  if (s == 1) {
    const double a = (g.shotAngle[i] - 90) * kDegToRad;
    render::DrawMaskedSprite(back, render::Round(p.x - 5 * exact::Cos(a) - 5),
                             render::Round(p.y - 5 * exact::Sin(a) - 5), 10, 10, g.PicChips, 30, 40, 20, 40);
    render::DrawMaskedSprite(back, render::Round(p.x - 5.0), render::Round(p.y - 5.0), 10, 10, g.PicChips, 10, 40, 0,
                             40);
    if (g.bulletOutline != 0) {
      back.drawMode = plat::kDrawCopy;
      back.penWidth = 1;
      plat::Circle(back, p.x, p.y, 6, plat::Rgb(64, 64, 128));
      plat::Circle(back, p.x, p.y, 4, plat::Rgb(64, 64, 128));
      back.drawMode = plat::kDrawMask;
    }
  } else if (s >= 2) {
    const int f = (s - 1) / 2;
    render::DrawMaskedSprite(back, render::Round(p.x - 5.0), render::Round(p.y - 5.0), 10, 10, g.PicDamage, 10 * f, 30,
                             10 * f, 20);
  }
}

void DrawCrash(GameState& g, int32_t i) {
  const uint8_t timer = g.crashTimer[i];
  if (timer == 0) return;
  const double x = g.crashPos[i].x;
  const double y = g.crashPos[i].y;
  const int f = timer / 2;
  // Copies: at the place, mirrored about the centre line, and both 75 pixels lower. One of
  // them (none when i mod 5 = 4) is drawn in the boss-core style A, the others in style B.
  const double places[4][2] = {{x - 30, y - 30}, {300 - x - 30, y - 30}, {x - 30, y + 45}, {300 - x - 30, y + 45}};
  for (int copy = 0; copy < 4; ++copy) {
    const bool styleA = num::Mod(i, 5) == copy;
    const int imageRow = styleA ? 0 : 120;
    render::DrawMaskedSprite(g.PicBack, render::Round(places[copy][0]), render::Round(places[copy][1]), 60, 60,
                             g.PicCrash, 60 * f, imageRow + 60, 60 * f, imageRow);
  }
}

}  // namespace

void DrawShotAndCrash(GameState& g, int32_t& i) {
  DrawShot(g, i);
  DrawCrash(g, i);
  render::RestPen(g.PicBack);
}
