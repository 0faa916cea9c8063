// The window's millisecond clock and its absolute-time sleep, on the real clock.
#include <gtest/gtest.h>

#include "platform/core/monotonic_clock.h"

namespace {

TEST(MonotonicClock, SleepEndsOnlyOnceThePeriodHasPassed) {
  plat::MonotonicClock clock;
  uint32_t last = clock.Ms();
  for (uint32_t ms : {1u, 2u, 5u, 17u, 18u}) {
    clock.SleepUntil(last, ms);
    const uint32_t now = clock.Ms();
    EXPECT_GE(now - last, ms) << "never wakes early";
    last = now;
  }
}

// A wrong sign or a wrap-around taken the wrong way would sleep for an hour or for weeks here.
TEST(MonotonicClock, APeriodAlreadyPastReturnsAtOnce) {
  plat::MonotonicClock clock;
  const uint32_t now = clock.Ms();
  clock.SleepUntil(now - 7200000u, 3600000u);        // two hours ago, one-hour period
  clock.SleepUntil(now + 0x80000000u, 0x7FFFFFFFu);  // half the clock's range ago
  clock.SleepUntil(now, 0);                          // nothing to wait for
  EXPECT_LT(clock.Ms() - now, 60000u);
}

}  // namespace
