#include "platform/core/exact_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace exact {
namespace {

// Values as an unevaluated sum hi + lo with |lo| <= half a unit of hi: about 106 bits.
struct Pair {
  double hi, lo;
};

Pair TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

Pair FastTwoSum(double a, double b) {  // |a| >= |b|
  const double s = a + b;
  return {s, b - (s - a)};
}

Pair Split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

Pair TwoProduct(double a, double b) {
  const double p = a * b;
  const Pair x = Split(a), y = Split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Pair Add(Pair a, Pair b) {
  const Pair s = TwoSum(a.hi, b.hi);
  const Pair t = TwoSum(a.lo, b.lo);
  Pair r = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(r.hi, r.lo + t.lo);
}

Pair Add(Pair a, double b) {
  const Pair s = TwoSum(a.hi, b);
  return FastTwoSum(s.hi, s.lo + a.lo);
}

Pair Mul(Pair a, Pair b) {
  const Pair p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Pair Mul(Pair a, double b) {
  const Pair p = TwoProduct(a.hi, b);
  return FastTwoSum(p.hi, p.lo + a.lo * b);
}

Pair Div(Pair a, Pair b) {
  const double q = a.hi / b.hi;
  const Pair r = Add(a, Mul(b, -q));  // the remainder, nearly exact
  const double q2 = r.hi / b.hi;
  return FastTwoSum(q, q2);
}

Pair Neg(Pair a) { return {-a.hi, -a.lo}; }

#include "platform/core/exact_math_tables.inc"

// x = k * pi/2 + r, |r| <= about pi/4, for |x| < 2^19 * pi.
struct Reduced {
  Pair r;
  int quadrant;
};

Reduced Reduce(double x) {
  const double k = std::nearbyint(x * kTwoOverPi);
  // k * kPio2[0..2] are exact (33-bit parts, |k| < 2^20).
  Pair r = TwoSum(x, -k * kPio2[0]);
  r = Add(r, -k * kPio2[1]);
  r = Add(r, -k * kPio2[2]);
  r = Add(r, Neg(TwoProduct(k, kPio2[3])));
  return {r, static_cast<int>(static_cast<int64_t>(k) & 3)};
}

// sin and cos of t + d from the tables, t = j/64, |d| <= 1/128.
struct SinCos {
  Pair s, c;
};

SinCos Kernel(Pair r) {
  const double j = std::nearbyint(r.hi * 64);
  const int i = static_cast<int>(std::fabs(j));
  const double sign = j < 0 ? -1 : 1;
  Pair d = TwoSum(r.hi, -j / 64);
  d = FastTwoSum(d.hi, d.lo + r.lo);
  const Pair d2 = Mul(d, d);
  const double z = d2.hi;
  // sin d = d (1 - d^2/6 + d^4 p(d^2)), cos d = 1 - d^2/2 + d^4 q(d^2).
  const double p = 1.0 / 120 - z * (1.0 / 5040 - z * (1.0 / 362880 - z * (1.0 / 39916800)));
  const double q = 1.0 / 24 - z * (1.0 / 720 - z * (1.0 / 40320 - z * (1.0 / 3628800)));
  const Pair sinD = Add(d, Mul(d, Add(Neg(Mul(d2, Pair{kSixthHi, kSixthLo})), z * z * p)));
  const Pair cosDm1 = Add(Pair{-0.5 * d2.hi, -0.5 * d2.lo}, z * z * q);
  const Pair st{sign * kSinTable[i][0], sign * kSinTable[i][1]};
  const Pair ct{kCosTable[i][0], kCosTable[i][1]};
  // sin(t + d) = sin t + (sin t (cos d - 1) + cos t sin d), and cos alike.
  return {Add(st, Add(Mul(st, cosDm1), Mul(ct, sinD))), Add(ct, Add(Mul(ct, cosDm1), Neg(Mul(st, sinD))))};
}

constexpr double kReduceLimit = 1647099.0;  // 2^19 pi: k stays below 2^20

// Beyond the reduction's range (never met in play) a plain reduction that is still the same
// on every processor.
double FarReduce(double x) { return std::fmod(x, 2 * kPio2Hi); }

SinCos Compute(double x) {
  const Reduced a = Reduce(std::fabs(x) > kReduceLimit ? FarReduce(x) : x);
  const SinCos sc = Kernel(a.r);
  switch (a.quadrant) {
    case 0: return sc;
    case 1: return {sc.c, Neg(sc.s)};
    case 2: return {Neg(sc.s), Neg(sc.c)};
    default: return {Neg(sc.c), sc.s};
  }
}

// sin x and cos x, kept: a bullet keeps its heading from frame to frame, and the game asks
// for both of one angle several times a frame (the move, the picture, the autopilot).
const SinCos& SinAndCos(double x) {
  struct Entry {
    double x = std::numeric_limits<double>::quiet_NaN();
    SinCos v{};
  };
  thread_local Entry kept[512];
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);  // (the browser build's C++ library has no std::bit_cast)
  Entry& e = kept[(bits ^ (bits >> 23) ^ (bits >> 41)) & 511];
  if (!(e.x == x)) e = {x, Compute(x)};
  return e.v;
}

// Rounds hi + lo to float once: hi alone could land on a float halfway point.
float ToFloat(Pair v) {
  const float f = static_cast<float>(v.hi);
  const double back = f;
  if (back == v.hi || v.lo == 0) return f;
  const double other = v.hi > back ? std::nextafter(f, std::numeric_limits<float>::infinity())
                                   : std::nextafter(f, -std::numeric_limits<float>::infinity());
  const double mid = back + (other - back) / 2;  // exact
  if (v.hi != mid) return f;
  // Exactly halfway in hi: lo decides.
  return (v.lo > 0) == (other > back) ? static_cast<float>(other) : f;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return x - x;   // NaN
  if (std::fabs(x) < 0x1p-26) return x;  // sin x = x - x^3/6 rounds to x
  const Pair& s = SinAndCos(x).s;
  return s.hi + s.lo;
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  const Pair& c = SinAndCos(x).c;
  return c.hi + c.lo;
}

float Sinf(float x) {
  if (!std::isfinite(x)) return x - x;
  return ToFloat(SinAndCos(x).s);
}

float Cosf(float x) {
  if (!std::isfinite(x)) return x - x;
  return ToFloat(SinAndCos(x).c);
}

double Atan(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  if (a < 0x1p-27) return x;
  const double sign = x < 0 ? -1 : 1;
  if (a > 0x1p60) return sign * kPio2Hi;
  Pair u{a, 0};
  const bool inverted = a > 1;
  if (inverted) {
    const double q = 1 / a;
    const Pair p = TwoProduct(q, a);
    u = FastTwoSum(q, ((1 - p.hi) - p.lo) / a);
  }
  // atan u = atan c + atan v, c = j/64, v = (u - c) / (1 + u c), |v| <= 1/128.
  const double j = std::nearbyint(u.hi * 64);
  const double c = j / 64;
  const Pair v = Div(Add(u, -c), Add(Mul(u, c), 1.0));
  const Pair v2 = Mul(v, v);
  const double z = v2.hi;
  const double t = 1.0 / 5 - z * (1.0 / 7 - z * (1.0 / 9 - z * (1.0 / 11 - z * (1.0 / 13 - z * (1.0 / 15)))));
  const Pair atanV = Add(v, Mul(v, Add(Neg(Mul(v2, Pair{kThirdHi, kThirdLo})), z * z * t)));
  const int i = static_cast<int>(j);
  Pair r = Add(Pair{kAtanTable[i][0], kAtanTable[i][1]}, atanV);
  if (inverted) r = Add(Pair{kPio2Hi, kPio2Lo}, Neg(r));
  return sign * (r.hi + r.lo);
}

float Hypotf(float x, float y) {
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<float>::infinity();
  const double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace exact
