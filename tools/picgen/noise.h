// Deterministic randomness and tileable noise for the procedural pictures.
// Everything here is a pure function of its seed, so every run of the tool
// writes the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace picgen {

// SplitMix64: small, fast and the same everywhere (unlike the standard library's
// distributions, whose results differ between implementations).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Unit();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + int(Unit() * (hi - lo + 1)); }  // lo..hi

 private:
  uint64_t state_;
};

// Hash of a lattice point to [0, 1).
double HashUnit(uint64_t seed, int x, int y);

// Value noise in [0, 1) that repeats every period_x by period_y pixels;
// cell is the lattice spacing and must divide both periods.
double TileNoise(uint64_t seed, double x, double y, int cell, int period_x, int period_y);

// Sum of octaves of TileNoise with the given cells (coarse first), halving
// the weight each octave; result in [0, 1).
double TileFbm(uint64_t seed, double x, double y, const std::vector<int>& cells, int period_x, int period_y);

// Points scattered over a period_x by period_y torus, for cell patterns.
struct Site {
  double x, y;
  double value;  // a random number per site
};
std::vector<Site> ScatterSites(uint64_t seed, int count, int period_x, int period_y);

// Nearest and second-nearest site distance on the torus, and the nearest index.
struct Nearest {
  int index;
  double d1, d2;
};
Nearest NearestSite(const std::vector<Site>& sites, double x, double y, int period_x, int period_y);

// 4 x 4 ordered dither threshold in (0, 1).
double Bayer4(int x, int y);

}  // namespace picgen
