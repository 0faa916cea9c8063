// Enemies and their bullets: the cell each selector picks, where it lands, the masked-sprite
// order, clipping at the buffer's edges and the explosion frames.
#include <cmath>

#include "render_fixture.h"

using namespace rendertest;

namespace {

struct PatternCase {
  int pattern;
  float x;
  int left;  // destination top-left
  int top;
  int cellX;  // image cell on the chips sheet, row 50
  int width;
};

// Every sprite row of the pattern table, with the boundaries of each range.
const PatternCase kPatterns[] = {
    {0, 100, 85, 185, 0, 30},    {2, 100, 85, 185, 0, 30},      {3, 100, 85, 185, 30, 30},
    {6, 100, 85, 185, 30, 30},   {19, 100, 85, 185, 30, 30},    {25, 100, 85, 185, 30, 30},
    {7, 100, 75, 185, 60, 50},   {10, 100.5f, 76, 185, 60, 50}, {11, 100, 85, 185, 110, 30},
    {14, 100, 85, 185, 110, 30}, {15, 100, 88, 188, 72, 25},    {17, 100.5f, 88, 188, 72, 25},
    {18, 100, 88, 188, 72, 25},  {26, 100, 90, 185, 140, 20},   {28, 100, 90, 185, 140, 20},
};

TEST(RenderEnemy, PatternChoosesCellAndPlace) {
  for (const PatternCase& c : kPatterns) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " at x " << c.x);
    Scene s;
    s.PlaceEnemy(0, c.pattern, c.x, 200);
    int32_t e = 0;
    DrawEnemy(s.g, e);
    // Inside the silhouette: the image cell's own pixels, one for one.
    EXPECT_TRUE(s.Shows(c.left + 2, c.top + 2, kChips, c.cellX + 2, 52));
    EXPECT_TRUE(s.Shows(c.left + c.width - 3, c.top + 27, kChips, c.cellX + c.width - 3, 77));
    // Just outside the cell the background is untouched.
    EXPECT_EQ(s.At(c.left - 1, c.top + 5), kGround);
    EXPECT_EQ(s.At(c.left + c.width, c.top + 5), kGround);
    EXPECT_TRUE(PenAtRest(s.g.PicBack));
  }
}

// Mask first, image second: the sprite's colours show inside the silhouette and its surround
// keeps the background. The other order would show a white silhouette instead.
TEST(RenderEnemy, MaskedSpriteKeepsSurroundAndShowsColours) {
  Scene s;
  s.PlaceEnemy(0, 0, 100, 200);
  int32_t e = 0;
  DrawEnemy(s.g, e);
  int white = 0, coloured = 0, ground = 0;
  for (int y = 185; y < 215; ++y) {
    for (int x = 85; x < 115; ++x) {
      const plat::Color c = s.At(x, y);
      white += c == plat::Rgb(255, 255, 255);
      ground += c == kGround;
      coloured += Decode(c).has_value();
    }
  }
  EXPECT_EQ(white, 0);
  EXPECT_EQ(coloured, 28 * 28);
  EXPECT_EQ(ground, 30 * 30 - 28 * 28);
}

TEST(RenderEnemy, MirroredPatternsFlipTheNarrowCell) {
  for (int pattern : {27, 29}) {
    SCOPED_TRACE(pattern);
    Scene s;
    s.PlaceEnemy(0, pattern, 100, 200);
    int32_t e = 0;
    DrawEnemy(s.g, e);
    // The cell's left column lands at x + 9, its right column at x - 10.
    EXPECT_TRUE(s.Shows(109 - 2, 190, kChips, 142, 55));
    EXPECT_TRUE(s.Shows(90 + 2, 190, kChips, 157, 55));
    EXPECT_EQ(s.At(89, 190), kGround);
    EXPECT_EQ(s.At(110, 190), kGround);
  }
}

TEST(RenderEnemy, ObstacleIsARedBarThatTints) {
  Scene s;
  s.PlaceEnemy(0, 99, 150, 200);
  int32_t e = 0;
  DrawEnemy(s.g, e);
  const plat::Color tinted = kGround & plat::Rgb(255, 0, 0);
  EXPECT_EQ(s.At(30, 200), tinted);
  EXPECT_EQ(s.At(270, 200), tinted);
  EXPECT_EQ(s.At(150, 199), tinted);  // three pixels wide
  EXPECT_EQ(s.At(150, 201), tinted);
  EXPECT_EQ(s.At(10, 200), kGround);
  EXPECT_EQ(s.At(290, 200), kGround);
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
}

TEST(RenderEnemy, BossAndUnknownPatternsDrawNothing) {
  for (int pattern : {30, 98, 100, 106, 255}) {
    Scene s;
    s.PlaceEnemy(0, pattern, 150, 200);
    int32_t e = 0;
    DrawEnemy(s.g, e);
    EXPECT_EQ(s.CountNot(kGround), 0) << "pattern " << pattern;
  }
}

TEST(RenderEnemy, OnlyEnemiesBetweenTheScreenLimitsAreDrawn) {
  const struct {
    float y;
    bool drawn;
  } cases[] = {{-10, false}, {-9.9f, true}, {409.9f, true}, {410, false}};
  for (const auto& c : cases) {
    Scene s;
    s.PlaceEnemy(0, 0, 150, c.y);
    int32_t e = 0;
    DrawEnemy(s.g, e);
    EXPECT_EQ(s.CountNot(kGround) != 0, c.drawn) << "y " << c.y;
  }
}

TEST(RenderEnemy, SpritesAreClippedAtTheBufferEdges) {
  Scene s;
  s.PlaceEnemy(0, 0, 5, 395);  // top-left at (-10, 380)
  int32_t e = 0;
  DrawEnemy(s.g, e);
  EXPECT_TRUE(s.Shows(0, 385, kChips, 10, 55));
  EXPECT_TRUE(s.Shows(18, 398, kChips, 28, 68));
  // Nothing wraps to the other side or the top.
  for (int y = 0; y < 400; ++y) EXPECT_EQ(s.At(299, y), kGround) << y;
  for (int x = 0; x < 300; ++x) EXPECT_EQ(s.At(x, 0), kGround) << x;
}

TEST(RenderEnemy, ExplosionFramesFollowTheBlastCounter) {
  const struct {
    int blast;
    int frame;  // -1: nothing
  } cases[] = {{0, -1}, {1, 0}, {2, 1}, {5, 2}, {17, 8}, {18, -1}, {19, -1}, {20, -1}, {21, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "blast " << c.blast);
    Scene s;
    s.PlaceEnemy(0, 0, 150, 200);
    s.g.enemyHp[0] = 0;
    s.g.enemyBlast[0] = static_cast<uint8_t>(c.blast);
    int32_t e = 0;
    DrawEnemy(s.g, e);
    if (c.frame < 0) {
      EXPECT_EQ(s.CountNot(kGround), 0);
    } else {
      // Style B: image row 120, placed 30 pixels up and left of the centre.
      EXPECT_TRUE(s.Shows(150, 200, kCrash, 60 * c.frame + 30, 150));
      EXPECT_TRUE(s.Shows(121, 171, kCrash, 60 * c.frame + 1, 121));
    }
  }
}

TEST(RenderEnemy, DestroyedEnemyExplodesEvenOffScreen) {
  Scene s;
  s.PlaceEnemy(0, 0, 150, 420);
  s.g.enemyHp[0] = 0;
  s.g.enemyBlast[0] = 3;
  int32_t e = 0;
  DrawEnemy(s.g, e);
  EXPECT_TRUE(s.Shows(150, 395, kCrash, 60 + 30, 120 + 5));
}

TEST(RenderBullets, KindSelectsBodyAndTailCells) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    Scene s;
    s.PlaceEnemy(0, 3, 150, 100);
    s.PlaceBullet(0, 0, 100, 200, 0, 1, kind);  // heading up: the tail trails below
    uint8_t e = 0;
    DrawEnemyBullets(s.g, e);
    EXPECT_TRUE(s.Shows(100, 200, kChips, 65 + 40 * kind, 45));  // body
    EXPECT_TRUE(s.Shows(100, 207, kChips, 85 + 40 * kind, 47));  // tail below it
    EXPECT_EQ(s.At(100, 194), kGround);
  }
}

TEST(RenderBullets, TailTrailsTheHeading) {
  const struct {
    int heading;
    int dx, dy;  // where the tail's centre lies
  } cases[] = {{0, 0, 5}, {90, -5, 0}, {180, 0, -5}, {270, 5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    Scene s;
    s.PlaceBullet(0, 0, 100, 200, c.heading);
    s.g.bulletKind[0][0] = 0;
    uint8_t e = 0;
    DrawEnemyBullets(s.g, e);
    // The tail cell's pixel two beyond its centre, away from the body.
    const int px = 100 + c.dx + 2 * (c.dx > 0) - 2 * (c.dx < 0);
    const int py = 200 + c.dy + 2 * (c.dy > 0) - 2 * (c.dy < 0);
    EXPECT_TRUE(s.Shows(px, py, kChips, 85 + (px - 100 - c.dx), 45 + (py - 200 - c.dy)));
  }
}

TEST(RenderBullets, BurstFramesAndSlotsPerRecord) {
  Scene s(4);
  s.PlaceBullet(0, 0, 50, 50, 0, 2);    // frame 0
  s.PlaceBullet(0, 1, 80, 50, 0, 4);    // frame 1
  s.PlaceBullet(0, 2, 110, 50, 0, 19);  // frame 9: beyond the burst sheet
  s.PlaceBullet(0, 30, 140, 50, 0, 1);  // not the boss's record: never drawn
  s.PlaceBullet(3, 30, 170, 50, 0, 1);  // the boss's record: drawn
  s.PlaceBullet(3, 49, 200, 50, 0, 1);
  for (uint8_t e : {0, 3}) {
    uint8_t ref = e;
    DrawEnemyBullets(s.g, ref);
  }
  EXPECT_TRUE(s.Shows(50, 50, kDamage, 5, 5));
  EXPECT_TRUE(s.Shows(80, 50, kDamage, 15, 5));
  EXPECT_EQ(s.At(110, 50), kGround);
  EXPECT_EQ(s.At(140, 50), kGround);
  EXPECT_TRUE(s.Shows(170, 50, kChips, 65, 45));
  EXPECT_TRUE(s.Shows(200, 50, kChips, 65, 45));
}

TEST(RenderBullets, OutlineRingsInCopyModeByKind) {
  for (int kind : {0, 1}) {
    Scene s;
    s.g.bulletOutline = 1;
    s.PlaceBullet(0, 0, 100, 200, 0, 1, kind);
    uint8_t e = 0;
    DrawEnemyBullets(s.g, e);
    const plat::Color ring = kind == 0 ? plat::Rgb(128, 64, 64) : plat::Rgb(64, 64, 128);
    // Drawn in copy mode, so the ring's own colour shows over the background.
    EXPECT_TRUE(s.Near(100, 194, 1, ring)) << kind;
    EXPECT_TRUE(s.Near(94, 200, 1, ring)) << kind;
    EXPECT_TRUE(PenAtRest(s.g.PicBack));
  }
  Scene plain;
  plain.PlaceBullet(0, 0, 100, 200, 0, 1, 0);
  uint8_t e = 0;
  DrawEnemyBullets(plain.g, e);
  EXPECT_FALSE(plain.Near(94, 200, 1, plat::Rgb(128, 64, 64)));
}

}  // namespace
