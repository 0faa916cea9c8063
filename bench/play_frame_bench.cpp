// One whole stage frame, update and drawing, in a dense scene: 12 lasers open and wide, 600
// enemy bullets flying with outline rings, 100 player shots, 40 enemies and the closing
// explosions running. Runs on the headless platform; the frame wait takes no real time there.
// Reports the median and the 99th percentile of the frame time, wall clock and CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame_timing.h"
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "shell/game_state.h"
#include "shell/input.h"

namespace {

constexpr int kEnemies = 40;

void Pictures(GameState& g) {
  benchsupport::MadeUpPictures(g);
  SizeEnemyTables(g, kEnemies);
  g.enemyCount = kEnemies;
}

// Puts every moving part back where the dense scene has it, so that each timed frame sees
// the same amount of work.
void DenseScene(GameState& g) {
  ResetStageStart(g);
  g.frameStep = 1;
  g.wipeStep = 0;
  g.lives = 3;
  g.scrollY = 1234.5f;
  g.scrollSpeed = 0;
  g.bossTriggerY = 0;  // the boss phase
  g.bossHp = 40;
  g.bossHpMax = 60;
  g.bossPos = {150, 75};
  g.bossDefeated = 0;
  g.bulletOutline = 1;
  g.playerPos = {150, 355};
  g.shotSpread = 12;
  g.fireCooldown = 50;
  const int patterns[] = {3, 4, 8, 12, 16, 20, 26, 27};
  for (int e = 0; e < kEnemies; ++e) {
    g.enemyPattern[e] = static_cast<uint8_t>(e == kEnemies - 1 ? 30 : patterns[e % 8]);
    g.enemyPos[e] = {20.0f + 7.1f * e, 40.0f + 6.3f * (e % 25)};
    g.enemyHp[e] = g.enemyHpMax[e] = 10;
    g.enemyBlast[e] = 0;
    g.enemyFireTimer[e] = 1024;  // nobody fires: the bullets are placed
    for (int j = 0; j < kBulletSlots; ++j) g.bulletState[e][j] = 0;
    for (int j = 0; j < 15; ++j) {
      g.bulletPos[e][j] = {30.0f + static_cast<float>((e * 37 + j * 19) % 240),
                           30.0f + static_cast<float>((e * 53 + j * 29) % 300)};
      g.bulletAngle[e][j] = static_cast<int16_t>((e * 31 + j * 47) % 360);
      g.bulletSpeed[e][j] = 1.5f;
      g.bulletState[e][j] = 1;
      g.bulletBounces[e][j] = 0;
      g.bulletKind[e][j] = static_cast<uint8_t>(j % 2);
    }
  }
  for (int i = 0; i < kShotSlots; ++i) {
    g.shotPos[i] = {30.0f + static_cast<float>((i * 41) % 240), 60.0f + static_cast<float>((i * 67) % 300)};
    g.shotAngle[i] = static_cast<int16_t>(-30 + (i % 60));
    g.shotState[i] = 1;
    g.shotBounces[i] = 0;
  }
  // The closing explosions as their sequence runs them: 20 slots at once.
  g.bossBlastStep = 40;
  for (int i = 0; i < kShotSlots; ++i) g.crashTimer[i] = 0;
  for (int n = 0; n < 20; ++n) {
    g.crashPos[20 + n] = {25.0f + static_cast<float>((n * 23) % 250), static_cast<float>((n * 17) % 75)};
    g.crashTimer[20 + n] = static_cast<uint8_t>(20 - n);
  }
  for (int k = 0; k < kLaserSlots; ++k) {
    g.laserOwner[k] = static_cast<uint8_t>(3 * k);
    g.laserAngle[k] = 150.0f + 5 * k;
    g.laserWidth[k] = 10;
    g.laserDuration[k] = 1024;
    g.laserTimer[k] = 900;
  }
}

void BM_StageFrameUpdateAndDrawing(benchmark::State& state) {
  plat::Config config;
  config.headless = true;
  config.mute = true;
  config.seedGiven = true;
  std::string error;
  if (!plat::Init(config, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SetKeySource([](int) { return false; });
  auto g = std::make_unique<GameState>();
  Pictures(*g);
  StageLocals locals;
  benchsupport::FrameSamples samples;
  for (auto _ : state) {
    DenseScene(*g);
    benchsupport::TimeOne(state, samples, [&] { RunStageFrame(*g, locals); });
  }
  SetKeySource(nullptr);
  plat::Shutdown();
  benchsupport::ReportPercentiles(state, samples);
}
BENCHMARK(BM_StageFrameUpdateAndDrawing)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
