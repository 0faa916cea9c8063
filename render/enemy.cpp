// One enemy: the sprite its pattern number selects, or its explosion once destroyed. Bosses
// (patterns 100 and up) have no sprite here; their core is drawn with the ship.
#include "render/draw.h"
#include "render/sprite.h"
#include "shell/sheet_layout.h"

namespace {

// An enemy's cell on the chips sheet and where it is drawn from the enemy's centre.
struct EnemyCell {
  int cellX;
  int width;
  double offsetX;  // from the centre to the destination's left edge
  double offsetY;  // from the centre to the destination's top edge
};

constexpr EnemyCell Centred(sheet::EnemyCell c, double offsetY = 15) { return {c.x, c.width, c.width / 2.0, offsetY}; }
constexpr EnemyCell kFalling = Centred(sheet::kFallingCell);
constexpr EnemyCell kAimed = Centred(sheet::kAimedCell);
constexpr EnemyCell kFan = Centred(sheet::kFanCell);
constexpr EnemyCell kLaser = Centred(sheet::kLaserCell);
constexpr EnemyCell kRing = Centred(sheet::kRingCell, 12.5);
constexpr EnemyCell kSideTurret = Centred(sheet::kSideTurretCell);

enum class Look { Cell, Mirrored, Bar, None };

// The patterns are tested in this order; 19..25 come before the wider ranges they overlap.
Look ChooseLook(int p, EnemyCell& cell) {
  if (p <= 2) {
    cell = kFalling;
    return Look::Cell;
  }
  if (p <= 6 || (p >= 19 && p <= 25)) {
    cell = kAimed;
    return Look::Cell;
  }
  if (p <= 10) {
    cell = kFan;
    return Look::Cell;
  }
  if (p <= 14) {
    cell = kLaser;
    return Look::Cell;
  }
  if (p <= 18) {
    cell = kRing;
    return Look::Cell;
  }
  if (p == 26 || p == 28) {
    cell = kSideTurret;
    return Look::Cell;
  }
  if (p == 27 || p == 29) {
    cell = kSideTurret;
    return Look::Mirrored;
  }
  if (p == 99) return Look::Bar;
  return Look::None;
}

void DrawExplosion(GameState& g, const Point& p, uint8_t blast) {
  if (blast % 20 == 0) return;
  const int f = blast / 2;
  // The second explosion style of the sheet.
  const int size = sheet::kBlastSize;
  render::DrawMaskedSprite(g.PicBack, render::Round(p.x - size / 2.0), render::Round(p.y - size / 2.0), size, size,
                           g.PicCrash, size * f, sheet::BlastMaskY(1), size * f, sheet::BlastImageY(1));
}

// The side turret's cell flipped left to right: the stretch blit runs leftwards from x + 9.
void DrawMirrored(GameState& g, const Point& p) {
  const int32_t x = render::Round(p.x + 9.0);
  const int32_t y = render::Round(p.y - 15.0);
  const int w = kSideTurret.width, h = sheet::kEnemyH;
  plat::StretchBlt(g.PicBack, x, y, -w, h, g.PicChips, kSideTurret.cellX, sheet::kEnemyMaskY, w, h, plat::SRCPAINT);
  plat::StretchBlt(g.PicBack, x, y, -w, h, g.PicChips, kSideTurret.cellX, sheet::kEnemyImageY, w, h, plat::SRCAND);
}

// An obstacle: a red bar across the corridor, in mask mode so it shows the red of what is below.
void DrawBar(GameState& g, const Point& p) {
  g.PicBack.penWidth = 3;
  plat::Line(g.PicBack, 25, p.y, 275, p.y, plat::Rgb(255, 0, 0));
  g.PicBack.penWidth = 1;
}

}  // namespace

void DrawEnemy(GameState& g, int32_t& e) {
  const Point& p = g.enemyPos[e];
  if (g.enemyHp[e] == 0) {
    DrawExplosion(g, p, g.enemyBlast[e]);
    return;
  }
  if (p.y <= -10 || p.y >= 410) return;
  EnemyCell cell{};
  switch (ChooseLook(g.enemyPattern[e], cell)) {
    case Look::Cell:
      render::DrawMaskedSprite(g.PicBack, render::Round(p.x - cell.offsetX), render::Round(p.y - cell.offsetY),
                               cell.width, sheet::kEnemyH, g.PicChips, cell.cellX, sheet::kEnemyMaskY, cell.cellX,
                               sheet::kEnemyImageY);
      break;
    case Look::Mirrored: DrawMirrored(g, p); break;
    case Look::Bar: DrawBar(g, p); break;
    case Look::None: break;
  }
}
