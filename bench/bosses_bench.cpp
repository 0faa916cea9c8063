// One call of a boss behaviour (patterns 100 to 103) in each of its phases, with the fire
// timer counted down between calls as the stage loop does, so volleys and lasers open at
// their own rhythm. Arguments: the pattern and the boss's hit points.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "enemies/move_enemy.h"
#include "shell/game_state.h"

namespace {

void BossCall(benchmark::State& state) {
  const int pattern = static_cast<int>(state.range(0));
  const int hp = static_cast<int>(state.range(1));
  GameState g;
  const int n = 12;
  SizeEnemyTables(g, n);
  g.enemyCount = n;
  for (int i = 0; i < n; ++i) g.enemyHp[i] = g.enemyHpMax[i] = 20;
  const int e = n - 1;
  g.enemyPattern[e] = static_cast<uint8_t>(pattern);
  g.frameStep = 1;
  g.scrollY = 1600;
  g.bossPos = {150, 75};
  g.bossDirX = 2;
  g.playerPos = {120, 340};
  g.enemyFireTimer[e] = pattern == 103 && hp >= 150 ? 1024 : 0;
  for (auto _ : state) {
    g.bossHp = static_cast<int16_t>(hp);  // held in its phase
    int16_t& t = g.enemyFireTimer[e];
    if (t != 1024) t = static_cast<int16_t>(std::max(t - 1, 0));
    g.loopIndex = e;
    MoveEnemy(g, g.enemyPattern[e]);
    benchmark::DoNotOptimize(g.bulletNext[e]);
  }
}

BENCHMARK(BossCall)
    ->ArgNames({"pattern", "hp"})
    ->Args({100, 120})
    ->Args({100, 40})
    ->Args({101, 130})
    ->Args({101, 100})
    ->Args({101, 40})
    ->Args({102, 200})
    ->Args({102, 100})
    ->Args({102, 40})
    ->Args({103, 200})
    ->Args({103, 120})
    ->Args({103, 75})
    ->Args({103, 30});

}  // namespace
