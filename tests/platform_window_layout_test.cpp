// The picture's place in a window of any size: whole-number scale, same aspect, centred.
#include <gtest/gtest.h>

#include "platform/window_layout.h"

namespace {

TEST(WindowLayout, LargestWholeScaleCentred) {
  struct Case {
    int w, h;
    int scale, left, top;
  } cases[] = {
      {300, 400, 1, 0, 0},      // exactly the picture
      {600, 800, 2, 0, 0},
      {599, 800, 1, 149, 200},  // one pixel short of scale 2: back to 1, centred
      {700, 1000, 2, 50, 100},  // wider and taller: bars on every side
      {1920, 1080, 2, 660, 140},  // a full-HD screen in fullscreen
      {3840, 2160, 5, 1170, 80},
      {200, 300, 1, -50, -50},  // smaller than the picture: cut evenly
  };
  for (const Case& c : cases) {
    const plat::PictureLayout l = plat::LayoutPicture(c.w, c.h);
    EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(l.left, c.left) << c.w << "x" << c.h;
    EXPECT_EQ(l.top, c.top) << c.w << "x" << c.h;
  }
}

TEST(WindowLayout, DefaultScaleFitsTheDisplayUpToThree) {
  EXPECT_EQ(plat::FittingScale(1280, 1024 - 40, 3), 2);
  EXPECT_EQ(plat::FittingScale(3840, 2160 - 40, 3), 3);
  EXPECT_EQ(plat::FittingScale(1024, 768 - 40, 3), 1);
  EXPECT_EQ(plat::FittingScale(640, 360, 3), 1) << "never below 1";
}

}  // namespace
