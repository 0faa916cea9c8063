// The frame sleep on Linux: one sleep to an absolute time of the monotonic clock.
#include "platform/core/monotonic_clock.h"

#include <time.h>

#include <cerrno>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace plat {

namespace {

constexpr int64_t kNsPerMs = 1000000;

#ifdef __EMSCRIPTEN__
int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
#endif

}  // namespace

void MonotonicClock::SleepUntil(uint32_t since, uint32_t ms) const {
  const int64_t nowMs = NowNs() / kNsPerMs;
  const uint32_t elapsed = static_cast<uint32_t>(nowMs) - since;
  if (elapsed >= ms) return;
  // The absolute wake-up time: a sleep that is interrupted or starts late loses nothing, and
  // the kernel never wakes it early, so no spin is needed after it.
  const int64_t wakeNs = startNs_ + (nowMs + (ms - elapsed)) * kNsPerMs;
#ifdef __EMSCRIPTEN__
  // The page's one thread gives the browser its turn while it sleeps (the game's loops run
  // under Asyncify); the browser wakes short sleeps some 4 ms late, so the last 2 ms are spun.
  const int64_t restMs = (wakeNs - MonotonicNs()) / kNsPerMs - 2;
  if (restMs > 0) emscripten_sleep(static_cast<unsigned>(restMs));
  while (MonotonicNs() < wakeNs) {}
  return;
#endif
  timespec wake{};
  wake.tv_sec = static_cast<time_t>(wakeNs / 1000000000);
  wake.tv_nsec = static_cast<long>(wakeNs % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {}
}

}  // namespace plat
