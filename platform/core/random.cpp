// The shared random generator: Mersenne Twister, whose sequence is fixed by the C++ standard,
// so a seeded run draws the same numbers on every machine.
#include <random>

#include "platform/platform.h"

namespace plat {

namespace {
std::mt19937& Generator() {
  static std::mt19937 gen(5489u);
  return gen;
}
}  // namespace

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

uint32_t DrawSeed() { return static_cast<uint32_t>(Generator()()); }

// 24 random bits, so every value is exact as a Single and below 1.
float Rnd() { return static_cast<float>(Generator()() >> 8) * (1.0f / 16777216.0f); }

}  // namespace plat
