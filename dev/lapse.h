// The lapses of a person at the keys, for the autopilot (--lapses): now and then the hands
// stay as they were for a moment. Seeded, so that one seed gives one run and many seeds
// give as many different runs of the same stage.
#pragma once

#include <cstdint>

class Lapses {
 public:
  explicit Lapses(uint32_t seed = 0);
  // Asked once per decision: true while the previous arrows are to be kept. On about 2.5 % of
  // the decisions a lapse begins, and it lasts 8 to 24 frames.
  bool Keeping();

 private:
  uint32_t Next();
  uint64_t state_;
  int left_ = 0;  // frames of the current lapse still to come
  bool afterLapse_ = false;
};
