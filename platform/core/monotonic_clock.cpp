/*
 * Counts time from the object's construction on CLOCK_MONOTONIC, which setting the system's date
 * does not move.
 */
#include "platform/core/monotonic_clock.h"

#include <time.h>

namespace plat {

namespace {

constexpr int64_t kNsPerMs = 1000000;

int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

MonotonicClock::MonotonicClock() : startNs_(MonotonicNs()) {}

int64_t MonotonicClock::NowNs() const { return MonotonicNs() - startNs_; }

// The cast keeps the low 32 bits: after 4294967295 ms, about 49.7 days, the count goes back to 0.
uint32_t MonotonicClock::Ms() const { return static_cast<uint32_t>(NowNs() / kNsPerMs); }

}  // namespace plat
