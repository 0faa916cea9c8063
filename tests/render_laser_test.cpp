// Laser beams: nothing while off, a white centre line, side lines greying outwards, every
// second line with a thin pen while fresh.
#include "render_fixture.h"

using namespace rendertest;

namespace {

plat::Color Grey(int shade) { return plat::Rgb(255 - shade, 255 - shade, 255 - shade); }

// A laser pointing straight up from (150, 300): its lines are vertical, offset across in x.
Scene UpwardLaser(float width, int duration, int timer) {
  Scene s;
  s.g.laserOrigin[5] = {150, 300};
  s.g.laserAngle[5] = 0;
  s.g.laserWidth[5] = width;
  s.g.laserDuration[5] = static_cast<int16_t>(duration);
  s.g.laserTimer[5] = static_cast<int16_t>(timer);
  return s;
}

void Draw(Scene& s) {
  int32_t k = 5;
  DrawLaser(s.g, k);
}

TEST(RenderLaser, OffOrFadedDrawsNothing) {
  const struct {
    float width;
    int timer;
  } cases[] = {{0, 50}, {4, 0}, {0, 0}};
  for (const auto& c : cases) {
    Scene s = UpwardLaser(c.width, 100, c.timer);
    Draw(s);
    EXPECT_EQ(s.CountNot(kGround), 0);
    EXPECT_TRUE(PenAtRest(s.g.PicBack));
  }
}

TEST(RenderLaser, FirstFrameIsTheCentreLineOnly) {
  Scene s = UpwardLaser(4, 100, 100);
  Draw(s);
  EXPECT_EQ(s.At(150, 200), Grey(0));
  EXPECT_EQ(s.At(150, 1), Grey(0));
  EXPECT_EQ(s.At(149, 200), kGround);
  EXPECT_EQ(s.At(151, 200), kGround);
  EXPECT_EQ(s.At(150, 320), kGround);  // nothing behind the origin
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
}

TEST(RenderLaser, FreshBeamDrawsEverySecondLine) {
  Scene s = UpwardLaser(4, 100, 90);  // half = min(10, 8) \ 2 = 4, step 2
  Draw(s);
  EXPECT_EQ(s.At(150, 200), Grey(0));
  EXPECT_EQ(s.At(152, 200), Grey(64));
  EXPECT_EQ(s.At(148, 200), Grey(64));
  EXPECT_EQ(s.At(154, 200), Grey(127));
  EXPECT_EQ(s.At(146, 200), Grey(127));
  for (int x : {145, 147, 149, 151, 153, 155}) EXPECT_EQ(s.At(x, 200), kGround) << x;
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
}

TEST(RenderLaser, GrownBeamReachesItsWidth) {
  Scene s = UpwardLaser(4, 100, 50);  // half = min(50, 8) \ 2 = 4, step 1, 2-pixel pen
  Draw(s);
  EXPECT_EQ(s.At(150, 200), Grey(0));
  EXPECT_EQ(s.At(154, 200), Grey(127));
  EXPECT_EQ(s.At(146, 200), Grey(127));
  int grey = 0;
  for (int x = 140; x <= 160; ++x) grey += s.At(x, 200) != kGround;
  EXPECT_GE(grey, 9);
  EXPECT_LE(grey, 11);  // the 2-pixel pen may reach one pixel beyond each edge line
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
}

TEST(RenderLaser, WidensWithTheTimeSinceItOpened) {
  // Early in a fresh beam half is (d - t) \ 2: at d - t = 4, lines at offsets 0 and 2 only.
  Scene s = UpwardLaser(10, 100, 96);
  Draw(s);
  EXPECT_EQ(s.At(152, 200), Grey(25));  // CInt(127 / 10 * 2) = 25
  EXPECT_EQ(s.At(154, 200), kGround);
}

TEST(RenderLaser, HeadingTurnsTheBeam) {
  Scene s = UpwardLaser(4, 100, 100);
  s.g.laserAngle[5] = 90;  // to the right
  Draw(s);
  EXPECT_EQ(s.At(250, 300), Grey(0));
  EXPECT_EQ(s.At(50, 300), kGround);
  EXPECT_EQ(s.At(250, 299), kGround);
}

}  // namespace
