// The start of a stage: load it, then put the player, weapons, scroll and tally at rest.
#include "data/stage_loader.h"
#include "play/stage_rules.h"
#include "shell/sound.h"

void ResetStageStart(GameState& g) {
  g.fanStock = 2;
  g.shotSpread = 2;
  g.energyMax = 500;
  g.energy = 250;
  g.fanCharge = 200;
  g.shieldMax = 1000;
  g.shield = 1000;
  g.scrollY = 0;
  g.playerPos = {150, 355};
  g.scrollSpeed = 0;
  g.gateOpen = 0;
  g.bossDefeated = 0;
  g.stageKillPoints = 0;
  g.saveCount = 0;
  g.bossTimer = 0;
  g.shotState.fill(0);
  g.laserWidth.fill(0);
  g.laserOwner.fill(0);
  g.activeEnemies = 1;
  g.loopLast = static_cast<uint8_t>(g.enemyCount - 1 > 99 ? g.enemyCount - 1 : 99);
  g.wipeStep = 400;
}

void StartStage(GameState& g) {
  LoadStage(g);
  ResetStageStart(g);
  SendCommand("play BGM notify");
}
