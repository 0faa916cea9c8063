// One enemy: the sprite its pattern number selects, or its explosion once destroyed. Bosses
// (patterns 100 and up) have no sprite here; their core is drawn with the ship.
#include "render/draw.h"
#include "render/sprite.h"

namespace {

// Sprite cells of the enemies on the chips sheet: image row 50, mask row 80, 30 high.
struct EnemyCell {
  int cellX;
  int width;
  double offsetX;  // from the centre to the destination's left edge
  double offsetY;  // from the centre to the destination's top edge
};

constexpr EnemyCell kSmall{0, 30, 15, 15};
constexpr EnemyCell kMedium{30, 30, 15, 15};
constexpr EnemyCell kWide{60, 50, 25, 15};
constexpr EnemyCell kHeavy{110, 30, 15, 15};
constexpr EnemyCell kCore{72, 25, 12.5, 12.5};  // the middle of the wide cell
constexpr EnemyCell kNarrow{140, 20, 10, 15};

enum class Look { Cell, Mirrored, Bar, None };

// The patterns are tested in this order; 19..25 come before the wider ranges they overlap.
Look ChooseLook(int p, EnemyCell& cell) {
  if (p <= 2) { cell = kSmall; return Look::Cell; }
  if (p <= 6 || (p >= 19 && p <= 25)) { cell = kMedium; return Look::Cell; }
  if (p <= 10) { cell = kWide; return Look::Cell; }
  if (p <= 14) { cell = kHeavy; return Look::Cell; }
  if (p <= 18) { cell = kCore; return Look::Cell; }
  if (p == 26 || p == 28) { cell = kNarrow; return Look::Cell; }
  if (p == 27 || p == 29) { cell = kNarrow; return Look::Mirrored; }
  if (p == 99) return Look::Bar;
  return Look::None;
}

void DrawExplosion(GameState& g, const Point& p, uint8_t blast) {
  if (blast % 20 == 0) return;
  const int f = blast / 2;
  render::DrawMaskedSprite(g.PicBack, render::Round(p.x - 30.0), render::Round(p.y - 30.0), 60, 60, g.PicCrash, 60 * f,
                           180, 60 * f, 120);
}

// The narrow cell flipped left to right: the stretch blit runs leftwards from x + 9.
void DrawMirrored(GameState& g, const Point& p) {
  const int32_t x = render::Round(p.x + 9.0);
  const int32_t y = render::Round(p.y - 15.0);
  plat::StretchBlt(g.PicBack, x, y, -20, 30, g.PicChips, kNarrow.cellX, 80, 20, 30, plat::SRCPAINT);
  plat::StretchBlt(g.PicBack, x, y, -20, 30, g.PicChips, kNarrow.cellX, 50, 20, 30, plat::SRCAND);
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
                               cell.width, 30, g.PicChips, cell.cellX, 80, cell.cellX, 50);
      break;
    case Look::Mirrored: DrawMirrored(g, p); break;
    case Look::Bar: DrawBar(g, p); break;
    case Look::None: break;
  }
}
