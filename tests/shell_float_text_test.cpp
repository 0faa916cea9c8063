// The game's own float text against the C++ library's to_chars and from_chars: byte for byte,
// bit for bit, over patterns spread across every exponent, the halfway values between
// neighbours, and odd texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "shell/float_text.h"

namespace {

std::string Library(float v) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

float FromBits(uint32_t k) {
  float v;
  std::memcpy(&v, &k, sizeof v);
  return v;
}

// Bit patterns with a stride through the whole range, every power of two and its neighbours,
// whole numbers where fixed and scientific texts change places, and the game's usual values.
std::vector<float> Samples() {
  std::vector<float> out;
  for (uint64_t k = 0; k < 0x100000000ull; k += 16381) out.push_back(FromBits(uint32_t(k)));
  for (uint32_t field = 0; field < 255; ++field) {
    for (uint32_t fraction : {0u, 1u, 2u, 0x7fffffu, 0x400000u}) out.push_back(FromBits(field << 23 | fraction));
  }
  for (double p = 1; p < 1e15; p *= 10) {
    for (double d : {-1.0, 0.0, 1.0}) out.push_back(float(p + d));
  }
  for (int i = -5000; i <= 5000; ++i) out.push_back(float(i) / 8.0f);
  for (float v : {16777216.0f, 16777217.0f, 123456792.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 0.1f, 0.3f, 2.5f})
    out.push_back(v);
  return out;
}

TEST(FloatText, ShortestTextIsWhatToCharsWrites) {
  int wrong = 0;
  for (float v : Samples()) {
    for (float signed_v : {v, -v}) {
      const std::string ours = num::ShortestText(signed_v);
      if (ours != Library(signed_v) && ++wrong <= 10)
        ADD_FAILURE() << "ours " << ours << ", to_chars " << Library(signed_v);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(num::ShortestText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(num::ShortestText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(num::ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// Our reading and the library's of one text, in both formats: the same stop, error and bits.
template <typename T>
void ExpectSameReading(const std::string& text, int* wrong) {
  const char* first = text.data();
  const char* last = first + text.size();
  T ours = T(-7), theirs = T(-7);
  const num::ParseResult a = num::ParseNumber(first, last, &ours);
  const std::from_chars_result b = std::from_chars(first, last, theirs);
#if defined(__i386__)
  // The C++ library of 32-bit x86 is built to compute in the x87 unit's registers and reads
  // some doubles a unit off (5.322734864011e+23, 2.501674e+25, ...); the C library's strtod
  // reads them right, so it gives the bits there.
  if constexpr (sizeof(T) == 8) {
    if (b.ec == std::errc()) theirs = std::strtod(std::string(first, b.ptr).c_str(), nullptr);
  }
#endif
  const bool same = a.ptr == b.ptr && a.ec == b.ec &&
                    (std::isnan(ours) ? std::isnan(theirs) && std::signbit(ours) == std::signbit(theirs)
                                      : std::memcmp(&ours, &theirs, sizeof ours) == 0);
  if (!same && ++*wrong <= 10)
    ADD_FAILURE() << (sizeof(T) == 4 ? "float" : "double") << " \"" << text << "\": ours " << ours << " stop "
                  << a.ptr - first << " error " << int(a.ec) << ", from_chars " << theirs << " stop " << b.ptr - first
                  << " error " << int(b.ec);
}

void ExpectSameReadings(const std::string& text, int* wrong) {
  ExpectSameReading<float>(text, wrong);
  ExpectSameReading<double>(text, wrong);
}

TEST(FloatText, ParseNumberReadsAsFromChars) {
  int wrong = 0;
  const char* odd[] = {"",
                       "-",
                       "+1",
                       " 1",
                       "1.",
                       ".5",
                       ".",
                       "-.5e1",
                       "1e",
                       "1e+",
                       "1e-x",
                       "1E5",
                       "0x10",
                       "-0",
                       "00012",
                       "0.000",
                       "1e-50",
                       "1e-46",
                       "7e-46",
                       "7.1e-46",
                       "1e-45",
                       "1e-40",
                       "1e39",
                       "3.5e38",
                       "3.4028235e38",
                       "3.40282357e38",
                       "1e-400",
                       "1e400",
                       "4.9e-324",
                       "2.4e-324",
                       "2.5e-324",
                       "1.8e308",
                       "1.7976931348623158e308",
                       "inf",
                       "-Infinity",
                       "infin",
                       "nan",
                       "NaN(12_a)",
                       "nan(",
                       "nan(1",
                       "1e99999999999999999999",
                       "1e-99999999999999999999",
                       "12a",
                       "1.5.5",
                       "5e+0007",
                       "0.000000000000000000000000000000000000000000000000000000000001e60"};
  for (const char* text : odd) ExpectSameReadings(text, &wrong);
  for (float v : Samples()) {
    if (!std::isfinite(v)) continue;
    char text[128];
    ExpectSameReadings(Library(v), &wrong);
    std::snprintf(text, sizeof text, "%.12e", double(v));
    ExpectSameReadings(text, &wrong);
  }
  // Exactly halfway between neighbouring floats and neighbouring doubles, and a hair either
  // side: where the rounding to even decides.
  std::mt19937_64 random(12345);
  for (int i = 0; i < 5000; ++i) {
    const float f = FromBits(uint32_t(random()) & 0x7f7fffffu);
    const double half = (double(f) + double(std::nextafter(f, INFINITY))) / 2;  // exact in a double
    char text[2000];
    std::snprintf(text, sizeof text, "%.60e", half);
    ExpectSameReadings(text, &wrong);
    std::snprintf(text, sizeof text, "%.8e", half);
    ExpectSameReadings(text, &wrong);
    uint64_t bits = random() & 0x7fefffffffffffffull;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    const long double halfDouble = ((long double)d + (long double)std::nextafter(d, INFINITY)) / 2;
    std::snprintf(text, sizeof text, "%.800Le", halfDouble);
    std::string exact = text;
    ExpectSameReadings(exact, &wrong);
    const size_t e = exact.find('e');
    ExpectSameReadings(exact.substr(0, e) + "1" + exact.substr(e), &wrong);
    std::snprintf(text, sizeof text, "%.17g", d);
    ExpectSameReadings(text, &wrong);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
