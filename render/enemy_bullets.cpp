// Every bullet of one enemy: a flying bullet as a tail 5 pixels behind a body, optionally
// ringed for visibility; a bursting one as a short burst animation.
#include "platform/core/exact_math.h"
#include "render/draw.h"
#include "render/sprite.h"
#include "shell/geometry.h"

namespace {

void DrawFlyingBullet(GameState& g, const Point& p, int16_t heading, int kind) {
  plat::Surface& back = g.PicBack;
  const double a = (heading - 90) * kDegToRad;
  const int cellX = 40 * kind;
  render::DrawMaskedSprite(back, render::Round(p.x - 5 * exact::Cos(a) - 5), render::Round(p.y - 5 * exact::Sin(a) - 5),
                           10, 10, g.PicChips, 90 + cellX, 40, 80 + cellX, 40);
  render::DrawMaskedSprite(back, render::Round(p.x - 5.0), render::Round(p.y - 5.0), 10, 10, g.PicChips, 70 + cellX, 40,
                           60 + cellX, 40);
  if (g.bulletOutline != 0) {
    back.drawMode = plat::kDrawCopy;
    back.penWidth = 1;
    const plat::Color ring = render::PenRgb(128 - 64 * kind, 64, 64 + 64 * kind);
    plat::Circle(back, p.x, p.y, 6, ring);
    plat::Circle(back, p.x, p.y, 4, ring);
    back.drawMode = plat::kDrawMask;
  }
}

}  // namespace

void DrawEnemyBullets(GameState& g, uint8_t& e) {
  // Slots above 24 belong to the boss's record alone.
  const int last = e == g.enemyCount - 1 ? kBulletSlots - 1 : 24;
  for (int j = 0; j <= last; ++j) {
    const uint8_t s = g.bulletState[e][j];
    const Point& p = g.bulletPos[e][j];
    if (s == 1) {
      DrawFlyingBullet(g, p, g.bulletAngle[e][j], g.bulletKind[e][j]);
    } else if (s >= 2) {
      const int f = (s - 1) / 2;
      render::DrawMaskedSprite(g.PicBack, render::Round(p.x - 5.0), render::Round(p.y - 5.0), 10, 10, g.PicDamage,
                               10 * f, 10, 10 * f, 0);
    }
  }
  // Leave the pen as every step expects to find it.
  render::RestPen(g.PicBack);
}
