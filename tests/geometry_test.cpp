// The geometry helpers and the number conventions that hit tests and aim are built on.
#include <gtest/gtest.h>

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
