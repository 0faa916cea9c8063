// The stage-clear tally: kill points, the three bonuses, the new score and the ships it gives.
#include <string>

#include "play/stage_rules.h"
#include "shell/frame.h"
#include "shell/numeric.h"
#include "shell/sound.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

void Pause(GameState& g, int16_t ms) { WaitFrame(g, ms); }

// A bonus as the tally shows it. Appending (not "+" + text) keeps GCC 12's Release build
// from its -Wrestrict false alarm on inserting at the front of a temporary string.
std::string Bonus(int16_t value) { return std::string("+").append(std::to_string(value)); }

}  // namespace

int16_t LivesBonus(const GameState& g) { return static_cast<int16_t>(g.lives * 50); }
int16_t BossTimeBonus(const GameState& g) { return static_cast<int16_t>(num::IntDiv(g.bossTimer, 10)); }
int16_t SaveBonus(const GameState& g) { return static_cast<int16_t>(num::IntDiv(g.saveCount, 5)); }

int16_t TallySubtotal(const GameState& g) {
  // Deliberate: a 16-bit sum that stops at 32767 rather than wrapping to a negative total.
  return num::ClampInteger(static_cast<long long>(SaveBonus(g)) + g.stageKillPoints + LivesBonus(g) + BossTimeBonus(g));
}

void AddTallyBonuses(GameState& g) {
  // The kill points are in the score already.
  g.score = num::ClampLong(static_cast<long long>(g.score) + SaveBonus(g) + LivesBonus(g) + BossTimeBonus(g));
  while (g.score >= g.nextExtendScore) {
    int32_t before = g.nextExtendScore;
    CheckExtraShip(g);
    if (g.nextExtendScore == before) break;  // the extend score has reached its limit
  }
}

void StageClearTally(GameState& g) {
  DrawText(g, Text(TextId::StageClear), 50, 75, 18, 8);
  PresentFrame(g);
  Pause(g, 500);
  DrawText(g, Text(TextId::TallyKills), 60, 150, 10, 8);
  DrawText(g, std::to_string(g.stageKillPoints), 180, 150, 10, 8);
  PresentFrame(g);
  Pause(g, 500);
  DrawText(g, Text(TextId::TallyLives, g.lives), 60, 170, 10, 8);
  DrawText(g, Bonus(LivesBonus(g)), 180, 170, 10, 8);
  PresentFrame(g);
  Pause(g, 500);
  DrawText(g, Text(TextId::TallyBossTime), 60, 190, 10, 8);
  DrawText(g, Bonus(BossTimeBonus(g)), 180, 190, 10, 8);
  PresentFrame(g);
  Pause(g, 500);
  DrawText(g, Text(TextId::TallyEnergySaved), 60, 210, 10, 8);
  DrawText(g, Bonus(SaveBonus(g)), 180, 210, 10, 8);
  PresentFrame(g);
  Pause(g, 500);
  DrawText(g, Text(TextId::TallySubtotal), 60, 235, 10, 8);
  DrawText(g, std::to_string(TallySubtotal(g)), 180, 235, 10, 8);
  PresentFrame(g);
  Pause(g, 1500);
  DrawText(g, Text(TextId::TallyTotal), 60, 270, 10, 8);
  AddTallyBonuses(g);
  DrawText(g, std::to_string(g.score), 180, 270, 10, 8);
  PresentFrame(g);
}
