// The ship's part of every stage frame: cool-down, refill, the charge earned by flying
// without firing, and the course of a released fan wave.
#include "play/stage_rules.h"
#include "shell/dev_hooks.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/sound.h"

bool ShipVulnerable(const GameState& g) { return g.invulnerable == 0 && !TheDevHooks().shipInvulnerable; }

void ShipBookkeeping(GameState& g) {
  const int fs = g.frameStep;
  if (g.fireCooldown != 0) g.fireCooldown = num::StoreByte(MaxSingle(static_cast<float>(g.fireCooldown - fs), 0));

  // The shield refills only while the energy is full.
  if (g.energy != g.energyMax) {
    g.energy = num::StoreInteger(MinSingle(g.energy + 2.0f * fs, g.energyMax));
  } else {
    g.shield = num::StoreInteger(MinSingle(g.shield + 2.0f * fs, g.shieldMax));
  }

  // Flying without firing charges the fan wave (twice as fast before the boss).
  if (num::StoreInteger(g.scrollY) != 0 && g.invulnerable == 0 && g.fireCooldown == 0 && g.shield != 0) {
    int k = !InBossFight(g) ? 2 : 1;
    g.fanCharge = num::StoreInteger(MinSingle(static_cast<float>(g.fanCharge + k * fs), 2000));
    if (g.fanCharge == 2000) {
      g.fanStock = num::ClampByte(g.fanStock + 1 + (g.fanStock == 0 ? 1 : 0));
      g.fanCharge = 0;
      SendCommand("play wavextend notify from 0");
    }
    if (!InBossFight(g)) g.saveCount = num::ClampInteger(g.saveCount + 2);
  }

  if (g.bossDefeated >= 1 && g.bossDefeated <= 19) g.bossDefeated = static_cast<int16_t>(g.bossDefeated + fs);
  g.playerTilt = 0;
  if (g.spreadFlash != 0) g.spreadFlash = static_cast<uint8_t>((g.spreadFlash + 1) % 10);

  // The fan wave runs 1..149 and ends at 0. Released without stock it drains energy and
  // shield while it is still a shrinking disc.
  if (g.fanPhase != 0) {
    g.fanPhase = static_cast<uint8_t>(
        num::Mod(static_cast<long long>(MinSingle(static_cast<float>(g.fanPhase + fs), 150)), 150));
    if (g.fanStock == 0 && g.fanPhase != 0 && g.fanPhase < 20) {
      g.energy = num::StoreInteger(MaxSingle(g.energy - 24.0f * fs, 0));
      // With --invulnerable the wave still costs energy, but the shield is left alone so
      // that paying for a wave cannot destroy the ship.
      if (!TheDevHooks().shipInvulnerable) g.shield = num::StoreInteger(MaxSingle(g.shield - 50.0f * fs, 0));
    }
  }
}
