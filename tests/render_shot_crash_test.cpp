// Player shots and the closing explosions, which share slot numbers.
#include "render_fixture.h"

using namespace rendertest;

namespace {

void DrawSlot(Scene& s, int slot) {
  int32_t i = slot;
  DrawShotAndCrash(s.g, i);
}

TEST(RenderShots, FlyingShotHasBodyAndTrailingTail) {
  Scene s;
  s.g.shotPos[4] = {120, 200};
  s.g.shotAngle[4] = 90;  // heading right: the tail lies 5 pixels to the left
  s.g.shotState[4] = 1;
  DrawSlot(s, 4);
  EXPECT_TRUE(s.Shows(120, 200, kChips, 5, 45));   // body image (0, 40)
  EXPECT_TRUE(s.Shows(113, 200, kChips, 23, 45));  // tail image (20, 40)
  EXPECT_EQ(s.At(110, 200), kGround);
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
}

TEST(RenderShots, BurstUsesTheSecondRowPair) {
  const struct {
    int state;
    int frame;  // -1: beyond the sheet, nothing
  } cases[] = {{2, 0}, {3, 1}, {4, 1}, {17, 8}, {19, -1}, {20, -1}};
  for (const auto& c : cases) {
    Scene s;
    s.g.shotPos[0] = {60, 60};
    s.g.shotState[0] = static_cast<uint8_t>(c.state);
    DrawSlot(s, 0);
    if (c.frame < 0) {
      EXPECT_EQ(s.CountNot(kGround), 0) << c.state;
    } else {
      EXPECT_TRUE(s.Shows(60, 60, kDamage, 10 * c.frame + 5, 25)) << c.state;
    }
  }
}

TEST(RenderShots, OutlineRings) {
  Scene s;
  s.g.bulletOutline = 1;
  s.g.shotPos[0] = {100, 200};
  s.g.shotState[0] = 1;
  DrawSlot(s, 0);
  EXPECT_TRUE(s.Near(94, 200, 1, plat::Rgb(64, 64, 128)));
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
}

// The four copies of a closing explosion and the one of them in style A, by slot.
TEST(RenderCrash, FourCopiesAndTheStyleASlot) {
  const int placesX[4] = {80, 300 - 110 - 30, 80, 300 - 110 - 30};
  const int placesY[4] = {70, 70, 145, 145};
  for (int slot : {0, 1, 2, 3, 4, 7, 99}) {
    SCOPED_TRACE(slot);
    Scene s;
    s.g.crashPos[slot] = {110, 100};
    s.g.crashTimer[slot] = 6;  // frame 3
    DrawSlot(s, slot);
    for (int copy = 0; copy < 4; ++copy) {
      const int imageRow = slot % 5 == copy ? 0 : 120;
      EXPECT_TRUE(s.Shows(placesX[copy] + 30, placesY[copy] + 30, kCrash, 180 + 30, imageRow + 30)) << copy;
    }
  }
}

TEST(RenderCrash, AtTheCentreTheMirrorCopyLiesOnTop) {
  for (int slot : {0, 1}) {
    Scene s;
    s.g.crashPos[slot] = {150, 100};
    s.g.crashTimer[slot] = 2;
    DrawSlot(s, slot);
    // Copy 2 is drawn after copy 1 on the same spot: slot 1 shows its style A copy there.
    EXPECT_TRUE(s.Shows(150, 100, kCrash, 60 + 30, (slot == 1 ? 0 : 120) + 30)) << slot;
  }
}

TEST(RenderCrash, LastFramesAndIdleDrawNothing) {
  for (int timer : {0, 18, 19, 20}) {
    Scene s;
    s.g.crashPos[3] = {110, 100};
    s.g.crashTimer[3] = static_cast<uint8_t>(timer);
    DrawSlot(s, 3);
    EXPECT_EQ(s.CountNot(kGround), 0) << timer;
  }
}

}  // namespace
