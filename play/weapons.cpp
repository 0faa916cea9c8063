// The two weapons: the volley of shots and the fan wave.
#include "play/stage_rules.h"
#include "shell/numeric.h"
#include "shell/sound.h"

void FireVolley(GameState& g) {
  if (!(g.fanPhase == 0 || g.fanPhase > 20)) return;
  if (g.energy < 8 * g.shotSpread || g.fireCooldown != 0) return;
  SendCommand("play wavShot notify from 0");
  const int h = (g.shotSpread / 2) * 2;  // shots per gun
  const int n = 2 * h;
  for (int m = 0; m < n && g.energy != 0; ++m) {
    int s = static_cast<int>(num::Mod(g.shotNext + m, 100));
    g.shotState[s] = 1;
    g.shotPos[s] = {g.playerPos.x + (m < h ? -5.0f : 5.0f), g.playerPos.y - 5};
    g.shotBounces[s] = 0;
    g.energy = static_cast<int16_t>(g.energy > 4 ? g.energy - 4 : 0);
  }
  g.fireCooldown = num::ClampByte(4 * g.shotSpread + 12);
  // The left gun fans out to the left, the right gun to the right, 2 degrees apart.
  for (int m = 0; m < n; ++m) {
    int s = static_cast<int>(num::Mod(g.shotNext + m, 100));
    g.shotAngle[s] = static_cast<int16_t>(m < h ? -2 * m : 2 * (m - h));
  }
  g.shotNext = static_cast<uint8_t>(num::Mod(g.shotNext + n, 100));
}

void ReleaseFanWave(GameState& g) {
  if (g.fanPhase != 0) return;
  if (!(g.fanStock > 1 || (g.shield == 1000 && g.energy > 480))) return;
  SendCommand("play wavCalm notify from 0");
  g.fanStock = static_cast<uint8_t>(g.fanStock > 0 ? g.fanStock - 1 : 0);
  g.fanPhase = 1;
  g.fanOrigin = g.playerPos;
}
