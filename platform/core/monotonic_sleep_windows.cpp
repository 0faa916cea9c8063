// The frame sleep on Windows: the threads library has no absolute sleep on the monotonic
// clock (clock_nanosleep with TIMER_ABSTIME fails at once), so the wait is a loop of relative
// sleeps, each checked against the clock, that never ends early. Under a millisecond it only
// yields. SDL has set the system timer to 1 ms when the window opened.
#include "platform/core/monotonic_clock.h"

#include <windows.h>

namespace plat {

namespace {

constexpr int64_t kNsPerMs = 1000000;

}  // namespace

void MonotonicClock::SleepUntil(uint32_t since, uint32_t ms) const {
  const int64_t nowMs = NowNs() / kNsPerMs;
  const uint32_t elapsed = static_cast<uint32_t>(nowMs) - since;
  if (elapsed >= ms) return;
  const int64_t wakeNs = (nowMs + (ms - elapsed)) * kNsPerMs;
  for (int64_t left = wakeNs - NowNs(); left > 0; left = wakeNs - NowNs()) {
    Sleep(static_cast<DWORD>(left / kNsPerMs));  // 0 for the last fraction: only a yield
  }
}

}  // namespace plat
