// One call of boss 105 or 106 in each of its phases, with every fire timer counted down
// between calls as the stage loop does (the guns and escorts fire on the boss's orders), so
// volleys and lasers open at their own rhythm. Arguments: the pattern and the boss's hit points.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "enemies/move_enemy.h"
#include "shell/game_state.h"

namespace {

void LateBossCall(benchmark::State& state) {
  const int pattern = static_cast<int>(state.range(0));
  const int hp = static_cast<int>(state.range(1));
  GameState g;
  const int n = 12;
  SizeEnemyTables(g, n);
  g.enemyCount = n;
  for (int i = 0; i < n; ++i) g.enemyHp[i] = g.enemyHpMax[i] = 20;
  const int e = n - 1;
  g.enemyPattern[e] = static_cast<uint8_t>(pattern);
  g.enemyPattern[e - 1] = g.enemyPattern[e - 2] = 99;
  g.enemyPos[e - 1] = {60, 40};
  g.enemyPos[e - 2] = {240, 40};
  g.enemyHp[e - 3] = 0;
  g.frameStep = 1;
  g.scrollY = 1600;
  g.bossPos = {150, 75};
  g.bossDirX = 2;
  g.playerPos = {120, 340};
  for (auto _ : state) {
    g.bossHp = static_cast<int16_t>(hp);  // held in its phase
    for (int r = e - 2; r <= e; ++r) g.enemyFireTimer[r] = static_cast<int16_t>(std::max(g.enemyFireTimer[r] - 1, 0));
    g.loopIndex = e;
    MoveEnemy(g, g.enemyPattern[e]);
    benchmark::DoNotOptimize(g.bulletNext[e]);
  }
}

BENCHMARK(LateBossCall)
    ->ArgNames({"pattern", "hp"})
    ->Args({105, 200})
    ->Args({105, 140})
    ->Args({105, 110})
    ->Args({105, 80})
    ->Args({105, 30})
    ->Args({106, 250})
    ->Args({106, 200})
    ->Args({106, 170})
    ->Args({106, 130})
    ->Args({106, 100})
    ->Args({106, 70})
    ->Args({106, 30});

}  // namespace
