// The picture's place in a window of any size: whole-number scale, same aspect, centred.
#include <gtest/gtest.h>

#include "platform/window/window_layout.h"

namespace {

// Checks how a 300 x 400 picture is placed in a window and how a new window's scale is chosen,
// using tables of sizes and results. Both calculations take the largest whole scale that fits in
// width and height, but at least 1. Choosing a new window's scale also counts the frame, a
// requested scale and an upper limit of 8.
TEST(WindowLayout, LargestWholeScaleCentred) {
  struct Case {
    int w, h;
    // Half of what remains on each axis: (599 - 300) / 2 gives 149, and a window 200 wide gives
    // (200 - 300) / 2 = -50.
    int scale, left, top;
  } cases[] = {
      {300, 400, 1, 0, 0},                                 // exactly the picture
      {600, 800, 2, 0, 0},       {599, 800, 1, 149, 200},  // one pixel short of scale 2: back to 1, centred
      {700, 1000, 2, 50, 100},                             // wider and taller: bars on every side
      {1920, 1080, 2, 660, 140},                           // a full-HD screen in fullscreen
      {3840, 2160, 5, 1170, 80}, {200, 300, 1, -50, -50},  // smaller than the picture: cut evenly
  };
  for (const Case& c : cases) {
    const plat::PictureLayout l = plat::LayoutPicture(c.w, c.h);
    EXPECT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(l.left, c.left) << c.w << "x" << c.h;
    EXPECT_EQ(l.top, c.top) << c.w << "x" << c.h;
  }
}

TEST(WindowLayout, ScaleOfANewWindowFitsTheDesktopWithItsFrame) {
  const plat::WindowFrame none{}, titled{30, 1, 1, 1}, thick{40, 5, 5, 5};
  struct Case {
    const char* desktop;
    int w, h;
    plat::WindowFrame frame;
    // 0 asks for the largest scale that fits: in 996 rows that is 2, since 3 needs 1200.
    int requested;
    int scale;
    // Set only when a request was reduced; at 640x360 the requested 1 stays although 400 rows do
    // not fit.
    bool lowered;
  } cases[] = {
      {"1280x1024, panel 28", 1280, 996, titled, 0, 2, false},
      {"1280x1024, --scale 3 is lowered", 1280, 996, titled, 3, 2, true},
      {"1280x1024, --scale 2 fits", 1280, 996, titled, 2, 2, false},
      {"1920x1080, panel 32", 1920, 1048, titled, 0, 2, false},
      {"1920x1200 with no frame", 1920, 1200, none, 0, 3, false},
      {"1920x1200, the frame costs scale 3", 1920, 1200, thick, 0, 2, false},
      {"2560x1440", 2560, 1400, titled, 0, 3, false},
      {"3840x2160: no cap below the largest that fits", 3840, 2112, titled, 0, 5, false},
      {"3840x2160, --scale 8 is lowered", 3840, 2112, titled, 8, 5, true},
      {"1366x768", 1366, 740, titled, 0, 1, false},
      {"1366x768, --scale 2 is lowered", 1366, 740, titled, 2, 1, true},
      {"800x600 never below 1", 800, 572, titled, 0, 1, false},
      {"640x360, --scale 1 stays without a word", 640, 360, titled, 1, 1, false},
      {"7680x4320: never above 8", 7680, 4320, none, 0, 8, false},
  };
  for (const Case& c : cases) {
    const plat::ScaleChoice choice = plat::ChooseWindowScale(c.w, c.h, c.frame, c.requested);
    EXPECT_EQ(choice.scale, c.scale) << c.desktop;
    EXPECT_EQ(choice.lowered, c.lowered) << c.desktop;
  }
}

}  // namespace
