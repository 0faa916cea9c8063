// Number conventions of the game: its fields are Byte (uint8_t), Integer (int16_t),
// Long (int32_t) and Single (float). Storing a real value into a whole-number field
// rounds to the nearest whole number with halves to the even neighbour. Every rule of
// the game keeps its fields in range; the stores below saturate at the field's limits
// so that a rule that would overflow can never wrap around.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace num {

// Round half to even, independent of the current floating-point rounding mode. Inline
// whole-number arithmetic: the library's round() is a call on the baseline instruction set,
// and every position, distance and blit coordinate of a frame passes through here.
inline double RoundHalfEven(double v) {
  const double m = std::fabs(v);
  if (!(m < 4503599627370496.0)) return v;  // 2^52 and beyond are whole; NaN and infinities
  const auto whole = static_cast<int64_t>(m);
  const double rest = m - static_cast<double>(whole);  // exact
  // Without branches: which way a distance rounds is as good as random.
  const int64_t r = whole + (static_cast<int64_t>(rest > 0.5) | (static_cast<int64_t>(rest == 0.5) & (whole & 1)));
  return std::copysign(static_cast<double>(r), v);  // the sign too: -0.3 gives -0
}

template <typename T>
inline T StoreWhole(double v) {
  if (std::isnan(v)) return 0;
  double r = RoundHalfEven(v);
  if (r < static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r > static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

inline uint8_t StoreByte(double v) { return StoreWhole<uint8_t>(v); }
inline int16_t StoreInteger(double v) { return StoreWhole<int16_t>(v); }
inline int32_t StoreLong(double v) { return StoreWhole<int32_t>(v); }

// Whole-number sums kept inside a field's range instead of wrapping.
inline uint8_t ClampByte(long long v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<uint8_t>(v); }
inline int16_t ClampInteger(long long v) { return v < -32768 ? -32768 : v > 32767 ? 32767 : static_cast<int16_t>(v); }
inline int32_t ClampLong(long long v) {
  return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// Int(v): the largest whole number not above v.
inline double IntFloor(double v) { return std::floor(v); }

// a \ b: whole-number division truncating towards zero (operands rounded first, as stored).
inline long long IntDiv(long long a, long long b) { return a / b; }

// a Mod b: the remainder with the sign of the dividend.
inline long long Mod(long long a, long long b) { return a % b; }

}  // namespace num
