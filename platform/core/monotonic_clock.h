// The window's 1 ms clock, derived from the system's monotonic clock in nanoseconds, so that a
// wait can sleep until the exact moment a given millisecond begins instead of sleeping whole
// milliseconds from wherever inside one it happens to start.
#pragma once

#include <cstdint>

namespace plat {

class MonotonicClock {
 public:
  MonotonicClock();  // the clock reads 0 now
  // Whole milliseconds since the start, on 32 bits (differences wrap around).
  uint32_t Ms() const;
  // Returns once Ms() - since >= ms, having slept until the nanosecond that millisecond starts.
  void SleepUntil(uint32_t since, uint32_t ms) const;

 private:
  int64_t NowNs() const;
  int64_t startNs_;
};

}  // namespace plat
