/*
 * Produces repeatable random numbers and noise that tiles. Rng is the source: HashUnit seeds a
 * fresh one per lattice point, TileNoise blends four such points, and TileFbm adds up octaves of
 * that. ScatterSites and NearestSite work on a torus in the same way, so their patterns also join
 * at the edges.
 */
#include "noise.h"

#include <cmath>

namespace picgen {

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, and divides by 2^53, so the result stays
// below 1.
double Rng::Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }

double HashUnit(uint64_t seed, int x, int y) {
  // x takes the upper half of the word and y the lower; the cast to uint32_t stops a negative y
  // from sign-extending into x's half.
  Rng r(seed * 0x100000001B3ull ^ (uint64_t(uint32_t(x)) << 32) ^ uint64_t(uint32_t(y)));
  return r.Unit();
}

namespace {
// The % operator keeps the sign of v, hence the second step: Wrap(-1, 6) is 5.
int Wrap(int v, int n) { return ((v % n) + n) % n; }
double Smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double TileNoise(uint64_t seed, double x, double y, int cell, int period_x, int period_y) {
  const int nx = period_x / cell, ny = period_y / cell;
  const double fx = x / cell, fy = y / cell;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
  // Wrapping the index makes the edges meet: with period 300 and cell 50, x = 290 lies between
  // points 5 and 6, and 6 wraps to 0, the left edge's point.
  auto v = [&](int i, int j) { return HashUnit(seed, Wrap(i, nx), Wrap(j, ny)); };
  const double top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
  const double bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

double TileFbm(uint64_t seed, double x, double y, const std::vector<int>& cells, int period_x, int period_y) {
  double sum = 0, weight = 1, total = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    // Each octave has its own seed, so the layers do not repeat one another's lattice values.
    // Dividing by the total weight needs at least one cell.
    sum += weight * TileNoise(seed + i * 7919, x, y, cells[i], period_x, period_y);
    total += weight;
    weight *= 0.5;
  }
  return sum / total;
}

std::vector<Site> ScatterSites(uint64_t seed, int count, int period_x, int period_y) {
  Rng rng(seed);
  std::vector<Site> sites;
  for (int i = 0; i < count; ++i) {
    const double x = rng.Unit() * period_x, y = rng.Unit() * period_y;
    sites.push_back({x, y, rng.Unit()});
  }
  return sites;
}

Nearest NearestSite(const std::vector<Site>& sites, double x, double y, int period_x, int period_y) {
  // With one site d2 stays at 1e18; with none, index 0 refers to nothing.
  Nearest best{0, 1e18, 1e18};
  for (size_t i = 0; i < sites.size(); ++i) {
    double dx = std::fabs(x - sites[i].x), dy = std::fabs(y - sites[i].y);
    // Takes the shorter way round: from 5 to 295 on a period of 300 is 10, not 290. This needs x
    // within the period, and likewise y.
    dx = std::fmin(dx, period_x - dx);
    dy = std::fmin(dy, period_y - dy);
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < best.d1) {
      best.d2 = best.d1;
      best.d1 = d;
      best.index = int(i);
    } else if (d < best.d2) {
      best.d2 = d;
    }
  }
  return best;
}

double Bayer4(int x, int y) {
  static const int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace picgen
