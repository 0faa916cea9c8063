#include "shell/float_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace num {
namespace {

// A non-negative decimal 0.digits x 10^point; digits has no leading or trailing zeros, and is
// empty for zero.
struct Decimal {
  std::string digits;
  int point = 0;
};

int Compare(const Decimal& a, const Decimal& b) {
  if (a.digits.empty() || b.digits.empty()) return int(!a.digits.empty()) - int(!b.digits.empty());
  if (a.point != b.point) return a.point < b.point ? -1 : 1;
  const int c = a.digits.compare(b.digits);  // a prefix is the smaller: the rest are zeros
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void Trim(Decimal* d) {
  size_t lead = 0;
  while (lead < d->digits.size() && d->digits[lead] == '0') ++lead;
  d->digits.erase(0, lead);
  d->point -= int(lead);
  while (!d->digits.empty() && d->digits.back() == '0') d->digits.pop_back();
  if (d->digits.empty()) d->point = 0;
}

// The exact decimal value of m x 2^e: a dyadic fraction always has a finite expansion
// (2^-n = 5^n / 10^n). Whole numbers in base 10^9.
Decimal Exact(uint64_t m, int e) {
  constexpr uint32_t kBase = 1000000000;
  std::vector<uint32_t> limbs;
  for (uint64_t rest = m; rest; rest /= kBase) limbs.push_back(uint32_t(rest % kBase));
  auto times = [&limbs](uint64_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs) {
      const uint64_t v = limb * factor + carry;
      limb = uint32_t(v % kBase);
      carry = v / kBase;
    }
    for (; carry; carry /= kBase) limbs.push_back(uint32_t(carry % kBase));
  };
  for (int left = e; left > 0; left -= 28) times(uint64_t(1) << (left < 28 ? left : 28));
  for (int left = -e; left > 0; left -= 13) {
    uint64_t five = 1;
    for (int i = 0; i < (left < 13 ? left : 13); ++i) five *= 5;
    times(five);
  }
  Decimal d;
  d.digits.resize(limbs.size() * 9);
  char* out = d.digits.data() + d.digits.size();
  for (uint32_t limb : limbs) {
    for (int i = 0; i < 9; ++i, limb /= 10) *--out = char('0' + limb % 10);
  }
  d.point = int(d.digits.size()) + (e < 0 ? e : 0);
  Trim(&d);
  return d;
}

// The bits of the two formats: a positive value's bit pattern counts up with its value, so a
// neighbour is the next pattern; the pattern after the largest finite one is infinity, which
// the rounding treats as the next power of two.
template <typename T>
struct Format;
template <>
struct Format<float> {
  using Bits = uint32_t;
  static constexpr int kFraction = 23, kMinExponent = -149;
  static constexpr Bits kInfinity = 0x7f800000u;
};
template <>
struct Format<double> {
  using Bits = uint64_t;
  static constexpr int kFraction = 52, kMinExponent = -1074;
  static constexpr Bits kInfinity = 0x7ff0000000000000ull;
};

template <typename T>
void Dyadic(typename Format<T>::Bits k, uint64_t* m, int* e) {
  using F = Format<T>;
  const int field = int(k >> F::kFraction);
  const uint64_t fraction = k & ((typename F::Bits(1) << F::kFraction) - 1);
  *m = field == 0 ? fraction : fraction | (uint64_t(1) << F::kFraction);
  *e = F::kMinExponent + (field == 0 ? 0 : field - 1);
}

// The value halfway between patterns k and k + 1.
template <typename T>
Decimal Midpoint(typename Format<T>::Bits k) {
  uint64_t m1, m2;
  int e1, e2;
  Dyadic<T>(k, &m1, &e1);
  Dyadic<T>(k + 1, &m2, &e2);
  return Exact(m1 + (m2 << (e2 - e1)), e1 - 1);
}

template <typename T>
typename Format<T>::Bits BitsOf(T v) {
  typename Format<T>::Bits k;
  std::memcpy(&k, &v, sizeof k);
  return k;
}

template <typename T>
T ValueOf(typename Format<T>::Bits k) {
  T v;
  std::memcpy(&v, &k, sizeof v);
  return v;
}

// The first p digits of d, and the decimal one unit of the p-th digit above them.
Decimal Truncated(const Decimal& d, size_t p) {
  Decimal t{d.digits.substr(0, p), d.point};
  Trim(&t);
  return t;
}

Decimal RoundedUp(const Decimal& d, size_t p) {
  Decimal up{d.digits.substr(0, p), d.point};
  up.digits.resize(p, '0');
  size_t i = p;
  while (i > 0 && up.digits[i - 1] == '9') up.digits[--i] = '0';
  if (i == 0) {
    up.digits.insert(up.digits.begin(), '1');
    ++up.point;
  } else {
    ++up.digits[i - 1];
  }
  Trim(&up);
  return up;
}

// The fewest digits of all the decimals that read back as positive finite v, the nearest to v
// among them (halves to an even last digit).
Decimal ShortestDigits(float v) {
  const uint32_t k = BitsOf(v);
  uint64_t m;
  int e;
  Dyadic<float>(k, &m, &e);
  const Decimal exact = Exact(m, e);
  // Reading rounds to the nearest pattern, halves to the even one: the bounds themselves read
  // back as v when its pattern is even.
  const Decimal low = k > 0 ? Midpoint<float>(k - 1) : Decimal{};
  const Decimal high = Midpoint<float>(k);
  const bool inclusive = (k & 1) == 0;
  for (size_t p = 1;; ++p) {
    if (exact.digits.size() <= p) return exact;
    const Decimal down = Truncated(exact, p);
    const Decimal up = RoundedUp(exact, p);
    const int cl = Compare(down, low), ch = Compare(up, high);
    const bool downFits = cl > 0 || (inclusive && cl == 0);
    const bool upFits = ch < 0 || (inclusive && ch == 0);
    if (downFits && upFits) {
      const int half = exact.digits.compare(p, std::string::npos, "5");
      const bool oddDigit = ((exact.digits[p - 1] - '0') & 1) != 0;
      return half > 0 || (half == 0 && oddDigit) ? up : down;
    }
    if (downFits) return down;
    if (upFits) return up;
  }
}

bool Lower(char c, char want) { return c == want || c == want - 'a' + 'A'; }

bool Word(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || !Lower(*p, *word)) return false;
  }
  return true;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
ParseResult Parse(const char* first, const char* last, T* out) {
  using F = Format<T>;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (Word(p, last, "inf")) {
    p += 3;
    if (Word(p, last, "inity")) p += 5;
    *out = negative ? -INFINITY : INFINITY;
    return {p, std::errc()};
  }
  if (Word(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (Digit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    *out = negative ? -NAN : NAN;
    return {p, std::errc()};
  }
  Decimal d;
  bool anyDigit = false;
  for (; p != last && Digit(*p); ++p, anyDigit = true) {
    d.digits += *p;
    ++d.point;
  }
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && Digit(*p); ++p, anyDigit = true) d.digits += *p;
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool down = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    if (q != last && Digit(*q)) {
      long exponent = 0;
      for (; q != last && Digit(*q); ++q) exponent = exponent > 100000 ? exponent : exponent * 10 + (*q - '0');
      d.point += int(down ? -exponent : exponent);
      p = q;
    }
  }
  Trim(&d);
  if (d.digits.empty()) {
    *out = negative ? T(-0.0) : T(0.0);
    return {p, std::errc()};
  }
  // Far outside the range of either format whatever the digits: no need to round.
  if (d.point > 400 || d.point < -400) return {p, std::errc::result_out_of_range};
  // A first guess from the leading digits, a few units of the last place out at most; the
  // exact comparisons with the halfway values then move it to the correctly rounded pattern.
  uint64_t lead = 0;
  const size_t used = d.digits.size() < 19 ? d.digits.size() : 19;
  for (size_t i = 0; i < used; ++i) lead = lead * 10 + uint64_t(d.digits[i] - '0');
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double guess = double(lead);
  int scale = d.point - int(used);
  for (; scale > 22; scale -= 22) guess *= 1e22;
  for (; scale < -22; scale += 22) guess /= 1e22;
  guess = scale >= 0 ? guess * kTens[scale] : guess / kTens[-scale];
  typename F::Bits k = F::kInfinity;
  if (guess <= double(std::numeric_limits<T>::max())) k = BitsOf(T(guess));
  while (k < F::kInfinity) {
    const int c = Compare(d, Midpoint<T>(k));
    if (c > 0 || (c == 0 && (k & 1))) ++k;
    else break;
  }
  while (k > 0) {
    const int c = Compare(d, Midpoint<T>(k - 1));
    if (c < 0 || (c == 0 && (k & 1))) --k;
    else break;
  }
  if (k == F::kInfinity || k == 0) return {p, std::errc::result_out_of_range};
  const T v = ValueOf<T>(k);
  *out = negative ? -v : v;
  return {p, std::errc()};
}

}  // namespace

std::string ShortestText(float v) {
  const bool negative = std::signbit(v);
  std::string sign = negative ? "-" : "";
  if (std::isnan(v)) return sign + "nan";
  if (std::isinf(v)) return sign + "inf";
  if (v == 0) return sign + "0";
  const Decimal d = ShortestDigits(std::fabs(v));
  const int n = int(d.digits.size());
  const int x = d.point - 1;  // the exponent of d.ddd x 10^x
  const int xDigits = (x < 0 ? -x : x) >= 100 ? 3 : 2;
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + xDigits;
  const int fixedLength = x >= 0 ? (n > x + 1 ? n + 1 : x + 1) : n + 1 - x;
  if (fixedLength <= scientificLength) {
    // Where the digits end before the point, every such text is as long; the nearest is the
    // whole number itself (a float that large has no fraction).
    if (x >= n - 1) return sign + std::to_string(static_cast<uint64_t>(std::fabs(v)));
    if (x >= 0) return sign + d.digits.substr(0, x + 1) + "." + d.digits.substr(x + 1);
    return sign + "0." + std::string(-x - 1, '0') + d.digits;
  }
  std::string text = sign;
  text += d.digits[0];
  if (n > 1) {
    text += '.';
    text.append(d.digits, 1, std::string::npos);
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", x < 0 ? '-' : '+', x < 0 ? -x : x);
  return text + exponent;
}

ParseResult ParseNumber(const char* first, const char* last, float* out) { return Parse(first, last, out); }
ParseResult ParseNumber(const char* first, const char* last, double* out) { return Parse(first, last, out); }

}  // namespace num
