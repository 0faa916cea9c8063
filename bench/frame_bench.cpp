// One stage frame's drawing in a dense scene: 12 wide lasers, 600 enemy bullets with outline
// rings, 100 player shots, 40 enemies and the closing explosions in every slot. Reports the
// median and the 99th percentile of the frame time besides Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame_timing.h"
#include "render/draw.h"
#include "shell/game_state.h"

namespace {

void DenseScene(GameState& g) {
  benchsupport::MadeUpPictures(g);

  const int enemies = 40;
  SizeEnemyTables(g, enemies);
  g.enemyCount = enemies;
  g.loopLast = 99;
  g.scrollY = 1234.5f;
  g.bossTriggerY = 0;  // the boss phase: its gauge is shown
  g.bossHp = 40;
  g.bossHpMax = 60;
  g.bossPos = {150, 75};
  g.bulletOutline = 1;
  g.sideLineColor = 0x604020;
  g.bandLineColor = 0x806040;
  g.playerPos = {150, 355};
  g.shieldMax = 1000;
  g.shield = 700;
  g.energyMax = 500;
  g.energy = 300;
  g.fanCharge = 900;
  g.fanStock = 2;
  g.lives = 3;
  g.score = 123450;
  g.spreadFlash = 4;
  g.shotSpread = 12;
  g.frameStep = 1;

  // 40 enemies of every sprite kind, 15 flying bullets each.
  const int patterns[] = {0, 4, 8, 12, 16, 20, 26, 27};
  for (int e = 0; e < enemies; ++e) {
    g.enemyPattern[e] = static_cast<uint8_t>(e == enemies - 1 ? 100 : patterns[e % 8]);
    g.enemyPos[e] = {20.0f + 7.1f * e, 40.0f + 6.3f * (e % 25)};
    g.enemyHp[e] = g.enemyHpMax[e] = 10;
    for (int j = 0; j < 15; ++j) {
      g.bulletPos[e][j] = {10.0f + static_cast<float>((e * 37 + j * 19) % 280),
                           10.0f + static_cast<float>((e * 53 + j * 29) % 380)};
      g.bulletAngle[e][j] = static_cast<int16_t>((e * 31 + j * 47) % 360);
      g.bulletState[e][j] = 1;
      g.bulletKind[e][j] = static_cast<uint8_t>(j % 2);
    }
  }
  g.lastHitEnemy = 5;
  // 100 shots, and the closing explosions as their sequence runs them: a new one every
  // frame step, each for 20 steps, so 20 slots at once.
  for (int i = 0; i < kShotSlots; ++i) {
    g.shotPos[i] = {20.0f + static_cast<float>((i * 41) % 260), 20.0f + static_cast<float>((i * 67) % 360)};
    g.shotAngle[i] = static_cast<int16_t>(-30 + (i % 60));
    g.shotState[i] = 1;
  }
  for (int n = 0; n < 20; ++n) {
    const int i = 40 + n;
    g.crashPos[i] = {25.0f + static_cast<float>((i * 23) % 250), static_cast<float>((i * 17) % 75)};
    g.crashTimer[i] = static_cast<uint8_t>(20 - n);
  }
  // Twelve lasers long open and at their full width.
  for (int k = 0; k < kLaserSlots; ++k) {
    g.laserOrigin[k] = {25.0f * k + 12, 30.0f + 10 * k};
    g.laserAngle[k] = 150.0f + 5 * k;
    g.laserWidth[k] = 10;
    g.laserDuration[k] = 300;
    g.laserTimer[k] = 100;
  }
}

// Runs one part of the frame and times every call.
template <typename Draw>
void TimeFrames(benchmark::State& state, Draw draw);

template <typename Draw>
void TimeFrames(benchmark::State& state, Draw draw) {
  GameState g;
  DenseScene(g);
  benchsupport::FrameSamples samples;
  for (auto _ : state) benchsupport::TimeOne(state, samples, [&] { draw(g); });
  benchsupport::ReportPercentiles(state, samples);
}

void BM_StageFrameDrawing(benchmark::State& state) { TimeFrames(state, DrawStillFrame); }
BENCHMARK(BM_StageFrameDrawing)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same frame layer by layer, to see where the time goes.
void BM_LayerBackground(benchmark::State& state) {
  TimeFrames(state, [](GameState& g) { DrawBackground(g); });
}
BENCHMARK(BM_LayerBackground)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LayerLasers(benchmark::State& state) {
  TimeFrames(state, [](GameState& g) {
    for (g.loopIndex = 0; g.loopIndex < kLaserSlots; ++g.loopIndex) DrawLaser(g, g.loopIndex);
  });
}
BENCHMARK(BM_LayerLasers)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LayerEnemiesAndBullets(benchmark::State& state) {
  TimeFrames(state, [](GameState& g) {
    for (g.loopIndex = 0; g.loopIndex < g.enemyCount; ++g.loopIndex) {
      uint8_t e = static_cast<uint8_t>(g.loopIndex);
      DrawEnemyBullets(g, e);
      DrawEnemy(g, g.loopIndex);
    }
  });
}
BENCHMARK(BM_LayerEnemiesAndBullets)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LayerShotsAndCrashes(benchmark::State& state) {
  TimeFrames(state, [](GameState& g) {
    for (g.loopIndex = 0; g.loopIndex < kShotSlots; ++g.loopIndex) DrawShotAndCrash(g, g.loopIndex);
  });
}
BENCHMARK(BM_LayerShotsAndCrashes)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LayerFinishFrame(benchmark::State& state) {
  TimeFrames(state, [](GameState& g) {
    uint8_t skipPresent = 1;
    FinishFrame(g, skipPresent);
  });
}
BENCHMARK(BM_LayerFinishFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
