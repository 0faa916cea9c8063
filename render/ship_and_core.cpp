// The boss core over the boss (or the gate guard), and the player's ship.
#include "render/frame_layers.h"
#include "render/sprite.h"

namespace render {

void DrawBossCore(GameState& g) {
  const Point& p = g.bossPos;
  if (g.bossHp != 0) {
    const int f = g.blinkCounter / 4;
    DrawMaskedSprite(g.PicBack, Round(p.x - 10.0), Round(p.y - 10.0), 20, 20, g.PicChips, 20 * f, 20, 20 * f, 0);
  } else if (num::Mod(g.bossDefeated, 20) != 0) {
    const int f = g.bossDefeated / 2;
    DrawMaskedSprite(g.PicBack, Round(p.x - 30.0), Round(p.y - 30.0), 60, 60, g.PicCrash, 60 * f, 60, 60 * f, 0);
  }
}

// While the ship re-forms deathTimer counts down, so its explosion plays backwards.
void DrawShip(GameState& g) {
  const Point& p = g.playerPos;
  if (g.invulnerable == 0 && g.shield != 0) {
    const int t = 30 * g.playerTilt;
    DrawMaskedSprite(g.PicBack, Round(p.x - 15.0), Round(p.y - 15.0), 30, 30, g.PicChara, t, 30, t, 0);
  } else if (g.invulnerable == 1 || g.shield == 0) {
    const int f = (g.deathTimer - 1) / 2;
    DrawMaskedSprite(g.PicBack, Round(p.x - 30.0), Round(p.y - 30.0), 60, 60, g.PicCrash, 60 * f, 300, 60 * f, 240);
  }
}

}  // namespace render
