// The keys of stage play and the corridor walls.
#include "frontend/title_menu.h"
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/input.h"
#include "shell/numeric.h"

void ShipKeys(GameState& g, StageLocals& l) {
  const float fs = g.frameStep;
  Point& p = g.playerPos;
  if (KeyPressed(plat::VK_LEFT) && p.x >= 15) {
    g.playerTilt = 2;
    if (l.wallLock != 1) p.x = MaxSingle(p.x - 2.5f * fs, 15);
  }
  if (KeyPressed(plat::VK_RIGHT) && p.x <= 285) {
    g.playerTilt = 1;
    if (l.wallLock != 2) p.x = MinSingle(p.x + 2.5f * fs, 285);
  }
  // Up and Down carry the scroll with them; with neither the ship keeps its screen place.
  if (KeyPressed(plat::VK_UP) && p.y >= 90) p.y = MaxSingle(p.y - 2.5f * fs + fs * g.scrollSpeed, 90);
  if (KeyPressed(plat::VK_DOWN) && p.y <= 385) p.y = MinSingle(p.y + 2.5f * fs + fs * g.scrollSpeed, 385);
  if (KeyPressed(plat::VK_Z) && g.shotSpread != 2) {
    g.shotSpread = num::StoreByte(MaxSingle(g.shotSpread - fs, 2));
    g.fireCooldown = num::StoreByte(MaxSingle(g.fireCooldown - 1.0f, 0));
    g.spreadFlash = 1;
  }
  if (KeyPressed(plat::VK_C) && g.shotSpread != 30) {
    g.shotSpread = num::StoreByte(MinSingle(g.shotSpread + fs, 30));
    g.fireCooldown = num::ClampByte(g.fireCooldown + 1);
    g.spreadFlash = 1;
  }
  // Escape pauses as Space does, and so does the player leaving the window (focus lost,
  // minimised), so that nothing happens to the ship while they are away.
  const bool space = KeyPressed(plat::VK_SPACE);
  const bool escape = KeyPressed(plat::VK_ESCAPE);
  if ((space || escape || PlayerAway()) && l.pauseCooldown == 0) {
    TitleMenu(g, 1);
    // Space still held after the menu must not reopen it at once.
    l.pauseCooldown = 10;
  }
  if (KeyPressed(plat::VK_X)) FireVolley(g);
  if (KeyPressed(plat::VK_V)) ReleaseFanWave(g);
}

void CorridorWalls(GameState& g, StageLocals& l) {
  l.wallLock = 0;
  Point& p = g.playerPos;
  // Inside the corridor, whose entrance lies 150 pixels below the scrolled gate.
  if (p.y - 15 <= MinSingle(g.scrollY + 150, 400)) {
    // The push is per frame, not per frame step.
    if (p.x < 35) {
      p.x += 2.5f;
      l.wallLock = 1;
    } else if (p.x > 265) {
      p.x -= 2.5f;
      l.wallLock = 2;
    }
  }
}
