// A small stage held in memory for the enemy behaviour tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "enemies/move_enemy.h"
#include "shell/game_state.h"

struct EnemyStage {
  GameState g;

  explicit EnemyStage(int enemies = 5) {
    SizeEnemyTables(g, enemies);
    g.enemyCount = static_cast<uint8_t>(enemies);
    g.frameStep = 1;
    g.scrollSpeed = 0;
    g.playerPos = {150, 350};
    for (auto& hp : g.enemyHp) hp = 1;
  }

  // Puts enemy e on the screen with pattern p.
  void Place(int e, int p, float x, float y, int16_t fireTimer = 0) {
    g.enemyPattern[e] = static_cast<uint8_t>(p);
    g.enemyPos[e] = {x, y};
    g.enemyFireTimer[e] = fireTimer;
  }

  // One call of the dispatch for enemy e, as the stage loop makes it.
  void Move(int e) {
    g.loopIndex = e;
    MoveEnemy(g, g.enemyPattern[e]);
  }

  int FlyingBullets(int e) const {
    int n = 0;
    for (uint8_t s : g.bulletState[e]) n += s == 1;
    return n;
  }

  int OpenLasers() const {
    int n = 0;
    for (int16_t t : g.laserTimer) n += t != 0;
    return n;
  }

  // The headings of count slots of enemy e from slot first on, around the ordinary ring of 25.
  std::vector<int> Headings(int e, int first, int count) const {
    std::vector<int> out;
    for (int s = first; s < first + count; ++s) out.push_back(g.bulletAngle[e][s % 25]);
    return out;
  }
};
