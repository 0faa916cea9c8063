/*
 * Paces the loop, picks how many steps the next frame advances and draws the white wipe. WaitFrame
 * measures from lastFrameTick, while MeasureFrameRate works from fpsClock and sets frameStep,
 * which in turn scales the periods and the wipe's speed. Replay hooks can override that step and
 * mark the presented picture.
 */
#include "shell/frame.h"

#include "platform/platform.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/replay_hooks.h"

void WaitFrame(GameState& g, int16_t& period) {
  g.frameCounter6 = static_cast<uint8_t>((g.frameCounter6 + 1) % 6);
  // The counter runs 0 to 5 and the quotient is 1 only at 4 and 5, so six waits of 17 ms total 4 x
  // 17 + 2 x 16 = 100 ms.
  period = static_cast<int16_t>(period - g.frameCounter6 / 4);
  // Sleep rather than spin, until the very moment the clock has advanced by the period: the
  // same periods without burning a core, and no part of a millisecond lost on waking.
  if (period > 0) plat::SleepUntil(static_cast<uint32_t>(g.lastFrameTick), static_cast<uint32_t>(period));
  g.lastFrameTick = static_cast<int32_t>(plat::ClockMs());
  plat::PumpMessages();
}

void MeasureFrameRate(GameState& g) {
  g.fpsClock[1] = static_cast<int32_t>(plat::ClockMs());
  g.fpsFrames = static_cast<uint8_t>(g.fpsFrames + 1);
  int32_t d = static_cast<int32_t>(static_cast<uint32_t>(g.fpsClock[1]) - static_cast<uint32_t>(g.fpsClock[0]));
  g.fpsClock[2] = num::ClampLong(static_cast<long long>(g.fpsClock[2]) + d);
  // In mode 1 a frame longer than 17 ms after a single step makes the next step 2, and a step of 2
  // falls back to 1; mode 0 holds 1, mode 2 holds 2.
  bool oneStep = (d <= 17 || g.frameStep != 1 || g.frameRateMode == 0) && g.frameRateMode != 2;
  g.frameStep = oneStep ? 1 : 2;
  const ReplayHooks& hooks = TheReplayHooks();
  if (hooks.recordedStep) g.frameStep = hooks.recordedStep();
  if (hooks.stepMeasured) hooks.stepMeasured(g.frameStep);
  if (g.fpsClock[2] / 1000 >= 1) {
    g.fpsClock[3] = g.fpsFrames;
    g.fpsClock[2] = g.fpsClock[2] % 1000;
    g.fpsFrames = 0;
  }
}

void WipeOpenStep(GameState& g) {
  g.wipeStep = num::StoreInteger(MaxSingle(static_cast<float>(g.wipeStep - 3 * g.frameStep), 0));
}

void WipeCloseStep(GameState& g) {
  g.wipeStep = num::StoreInteger(MinSingle(static_cast<float>(g.wipeStep + 3 * g.frameStep), 400));
}

void DrawWipe(GameState& g) {
  int s = g.wipeStep;
  if (s == 0) return;
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawCopy;
  const plat::Color white = plat::Rgb(255, 255, 255);
  // Even rows fill downwards until step 200, then odd rows fill upwards from 399: step 250 adds
  // rows 399 to 299.
  int n = num::StoreInteger(MinSingle(static_cast<float>(s), 200));
  for (g.loopIndex = 0; g.loopIndex <= n; ++g.loopIndex) {
    plat::Line(back, 0, static_cast<float>(2 * g.loopIndex), 300, static_cast<float>(2 * g.loopIndex), white);
  }
  if (s > 200) {
    for (g.loopIndex = 0; g.loopIndex <= s - 200; ++g.loopIndex) {
      float y = static_cast<float>(399 - 2 * g.loopIndex);
      plat::Line(back, 0, y, 300, y, white);
    }
  }
  back.drawMode = plat::kDrawMask;
}

void PresentFrame(GameState& g) {
  const ReplayHooks& hooks = TheReplayHooks();
  if (!hooks.presentOverlay) {
    plat::Present(g.PicBack);
    return;
  }
  // The mark goes on a copy: the screens may build the next picture on this one.
  static plat::Surface marked;
  marked = g.PicBack;
  hooks.presentOverlay(marked);
  plat::Present(marked);
}
