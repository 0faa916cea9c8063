// An in-memory boss fight for the boss behaviour tests: the stage has scrolled past its gate,
// the boss (the last record) stands at (150, 75) and the ship straight below it at (150, 350),
// so the aim A is a hair under 180 degrees.
#pragma once

#include <algorithm>
#include <vector>

#include "enemies_fixture.h"

struct BossStage : EnemyStage {
  int boss;

  BossStage(int pattern, int hp, int enemies = 5) : EnemyStage(enemies), boss(enemies - 1) {
    g.enemyPattern[boss] = static_cast<uint8_t>(pattern);
    g.bossHp = g.bossHpMax = static_cast<int16_t>(hp);
    g.bossPos = {150, 75};
    g.enemyPos[boss] = g.bossPos;
    g.bossDirX = 1;
    g.bossTriggerY = 0;
    g.scrollY = 500;
  }

  int Escort(int j) const { return g.enemyCount - 3 + j; }

  // One call of the boss's behaviour.
  void Step() { Move(boss); }

  // One frame as the stage loop runs it for the boss: its fire timer counts down (1024 never
  // does), then the behaviour is called.
  void Frame() {
    int16_t& t = g.enemyFireTimer[boss];
    if (t != 1024) t = static_cast<int16_t>(std::max(t - g.frameStep, 0));
    Step();
  }

  // One frame of the whole fight, as the stage loop runs it in the boss phase: every record's
  // fire timer counts down, the live ones move (escorts by their own patterns, the boss by its
  // behaviour), explosions run on, and the lasers count down.
  void FightFrame() {
    const int step = g.frameStep;
    for (int i = 0; i < g.enemyCount; ++i) {
      int16_t& t = g.enemyFireTimer[i];
      if (t != 1024) t = static_cast<int16_t>(std::max(t - step, 0));
      const bool live = i == boss ? g.bossHp != 0 : g.enemyHp[i] != 0;
      if (live) Move(i);
      if (g.enemyBlast[i] >= 1 && g.enemyBlast[i] <= 19) g.enemyBlast[i] = static_cast<uint8_t>(g.enemyBlast[i] + step);
    }
    for (int k = 0; k < kLaserSlots; ++k) {
      int16_t& t = g.laserTimer[k];
      if (t == 0) continue;
      t = static_cast<int16_t>(std::max(t - step * (t > 1 ? 1 : 0), g.laserDuration[k] / 1024 + 1));
      if (t == 1 || g.enemyHp[g.laserOwner[k]] == 0) t = 0;  // closes at once here
    }
  }

  // The headings of count boss bullets from slot first on, around a ring of the given size.
  std::vector<int> Headings(int first, int count, int ring) const {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(g.bulletAngle[boss][(first + i) % ring]);
    return out;
  }
  std::vector<float> Speeds(int first, int count, int ring) const {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(g.bulletSpeed[boss][(first + i) % ring]);
    return out;
  }
  std::vector<int> Kinds(int first, int count, int ring) const {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(g.bulletKind[boss][(first + i) % ring]);
    return out;
  }

  // Clears the boss's bullets so that a test sees only the next volley.
  void ClearBullets() { g.bulletState[boss].fill(0); }
  int BossBullets() const { return FlyingBullets(boss); }
};
