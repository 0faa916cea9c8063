// The geometry helpers and the number conventions that hit tests and aim are built on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "shell/geometry.h"
#include "shell/numeric.h"

TEST(Numbers, StoresRoundHalvesToEven) {
  struct Case {
    double value;
    int expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.6, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(num::StoreInteger(c.value), c.expected) << c.value;
    EXPECT_EQ(num::StoreLong(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(num::StoreByte(2.5), 2);
  EXPECT_EQ(num::StoreByte(254.5), 254);
}

TEST(Numbers, RoundingMatchesRoundingAwayFromZeroWithHalvesMadeEven) {
  // Against the library's round(): halves, their neighbours, signed zeros, the edge of the
  // whole numbers, infinities and NaN, and a spread of values of every size.
  const auto reference = [](double v) {
    double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return r;
  };
  std::vector<double> values = {
      0.0,    -0.0,     0.3,       -0.3,   4503599627370495.5, 4503599627370496.0, 9007199254740993.0, 1e300,
      -1e300, HUGE_VAL, -HUGE_VAL, 5e-324, 0.49999999999999994};
  for (int k = -1000; k <= 1000; ++k) {
    for (double d : {0.0, 0.5, 0.25, 0.75}) {
      const double v = k + d;
      values.insert(values.end(), {v, std::nextafter(v, -1e9), std::nextafter(v, 1e9)});
    }
  }
  std::mt19937_64 rng(9);
  for (int n = 0; n < 100000; ++n) {
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(static_cast<double>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 64.0);
  }
  for (double v : values) {
    const double got = num::RoundHalfEven(v), want = reference(v);
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << v;
      continue;
    }
    ASSERT_EQ(got, want) << std::hexfloat << v;
    ASSERT_EQ(std::signbit(got), std::signbit(want)) << std::hexfloat << v;
  }
}

TEST(Numbers, StoresSaturateInsteadOfWrapping) {
  EXPECT_EQ(num::StoreByte(300), 255);
  EXPECT_EQ(num::StoreByte(-1), 0);
  EXPECT_EQ(num::StoreInteger(40000), 32767);
  EXPECT_EQ(num::StoreInteger(-40000), -32768);
}

TEST(Numbers, IntegerDivisionTruncatesAndModKeepsTheDividendsSign) {
  EXPECT_EQ(num::IntDiv(-7, 2), -3);
  EXPECT_EQ(num::IntDiv(7, 2), 3);
  EXPECT_EQ(num::Mod(-7, 3), -1);
  EXPECT_EQ(num::Mod(7, -3), 1);
  EXPECT_EQ(num::IntFloor(-0.5), -1);
}

TEST(Geometry, MinAndMaxReturnTheSecondOnATie) {
  EXPECT_EQ(MinSingle(-1, 0), -1);
  EXPECT_EQ(MaxSingle(-1, 0), 0);
  // On a tie the second argument is returned: tell them apart by the sign of zero.
  EXPECT_TRUE(std::signbit(MinSingle(0.0f, -0.0f)));
  EXPECT_TRUE(std::signbit(MaxSingle(0.0f, -0.0f)));
}

TEST(Geometry, DistanceRoundsHalvesToEven) {
  struct Case {
    Point b;
    int expected;
  } cases[] = {{{3, 4}, 5}, {{1.5f, 2}, 2}, {{3.5f, 0}, 4}, {{0, 0}, 0}, {{-3, -4}, 5}};
  for (const Case& c : cases) EXPECT_EQ(Distance(Point{0, 0}, c.b), c.expected) << c.b.x << "," << c.b.y;
}

TEST(Geometry, AngleToMeasuresClockwiseFromUp) {
  struct Case {
    Point b;
    double expected;
  } cases[] = {{{10, 0}, 90}, {{-10, 0}, 270}, {{0, 10}, 180}, {{0, -10}, 0}, {{-10, -10}, -45}, {{10, -10}, 45}};
  for (const Case& c : cases) EXPECT_NEAR(AngleTo(Point{0, 0}, c.b), c.expected, 0.01) << c.b.x << "," << c.b.y;
}

TEST(Geometry, FanWaveIsABandOfOneHundredTwentyDegrees) {
  GameState g;
  g.fanOrigin = {150, 300};
  Point above{150, 255};  // 45 pixels straight above
  Point left{105, 300};   // 45 pixels to the left
  g.fanPhase = 0;
  EXPECT_FALSE(InFanWave(g, above));
  g.fanPhase = 30;  // outer edge 50, inner 0
  EXPECT_TRUE(InFanWave(g, above));
  EXPECT_FALSE(InFanWave(g, left));
  // 70 degrees either side of straight up lies outside.
  double r = 45;
  for (double side : {-1.0, 1.0}) {
    Point p{static_cast<float>(150 + side * r * std::sin(70 * kDegToRad)),
            static_cast<float>(300 - r * std::cos(70 * kDegToRad))};
    EXPECT_FALSE(InFanWave(g, p));
  }
  // Later the band has an inner edge: 45 pixels is too close at phase 40 (inner 50).
  g.fanPhase = 40;
  EXPECT_FALSE(InFanWave(g, above));
}
