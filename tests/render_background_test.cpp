// The background layer: the scrolling tiles, rails, rungs, the gate doors and the hatch.
#include "render_fixture.h"

using namespace rendertest;

namespace {

const plat::Color kSide = plat::Rgb(0, 200, 0);
const plat::Color kBand = plat::Rgb(200, 0, 200);

bool IsBackground(const Scene& s, int x, int y) {
  auto p = Decode(s.At(x, y));
  return p && p->sheet == kBG;
}

TEST(RenderBackground, TilesScrollAndWrapWithRoundedScroll) {
  const struct {
    float scrollY;
    int t;
  } cases[] = {{0, 0}, {2.5f, 2}, {3.5f, 4}, {123.4f, 123}, {399.6f, 0}, {400.5f, 0}, {1001, 201}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scrollY);
    Scene s;
    s.g.scrollY = c.scrollY;
    s.g.bossTriggerY = -1000;
    s.g.gateOpen = 150;  // doors out of sight
    DrawBackground(s.g);
    // Column 150 between the rails; rows chosen away from the rungs.
    for (int y : {0, 1, 200, 399}) {
      if (s.At(150, y) == kBand) continue;
      EXPECT_TRUE(s.Shows(150, y, kBG, 150, ((y - c.t) % 400 + 400) % 400)) << "row " << y;
    }
    EXPECT_TRUE(PenAtRest(s.g.PicBack));
  }
}

TEST(RenderBackground, RailsAreTenLinesAsideStoppingAtTheStartGate) {
  Scene s;
  s.g.scrollY = 0;
  s.g.gateOpen = 150;
  DrawBackground(s.g);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(s.At(2 * i, 100), kSide) << i;
    EXPECT_EQ(s.At(280 + 2 * i, 100), kSide) << i;
    EXPECT_TRUE(IsBackground(s, 2 * i + 1, 100)) << i;
    EXPECT_TRUE(IsBackground(s, 281 + 2 * i, 100)) << i;
    EXPECT_TRUE(IsBackground(s, 2 * i, 200)) << i;  // below the gate's lower edge at 150
  }
  // From scroll 250 on the rails run the whole height.
  Scene full;
  full.g.scrollY = 250;
  full.g.gateOpen = 150;
  DrawBackground(full.g);
  EXPECT_EQ(full.At(0, 398), kSide);
  EXPECT_EQ(full.At(298, 398), kSide);
}

TEST(RenderBackground, RungsAreFiveLinesTwoApartMovingWithThePicture) {
  Scene s;
  s.g.scrollY = 300;  // t = 300: rungs end at rows 250 and 50
  s.g.gateOpen = 150;
  DrawBackground(s.g);
  for (int top : {250, 50}) {
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(s.At(150, top - 2 * k), kBand) << top << " " << k;
      EXPECT_EQ(s.At(21, top - 2 * k), kBand);
      EXPECT_TRUE(IsBackground(s, 150, top - 2 * k - 1));
    }
    EXPECT_TRUE(IsBackground(s, 150, top + 1));
    EXPECT_TRUE(IsBackground(s, 150, top - 10));
  }
  // Rungs lie between the rails.
  EXPECT_EQ(s.At(10, 250), kSide);
}

TEST(RenderBackground, RungsBelowTheStartGateAreHeldBack) {
  Scene s;
  s.g.scrollY = 0;
  s.g.gateOpen = 150;
  DrawBackground(s.g);
  // At the start only the rung just at the gate's edge shows (rows 142..150); the one at
  // rows 342..350 lies below the gate's lower edge and is held back.
  EXPECT_EQ(s.At(150, 150), kBand);
  EXPECT_EQ(s.At(150, 142), kBand);
  EXPECT_TRUE(IsBackground(s, 150, 350));
  EXPECT_TRUE(IsBackground(s, 150, 346));
}

TEST(RenderBackground, GateDoorsSlideApartAndScrollAway) {
  Scene s;
  s.g.scrollY = 100;
  s.g.gateOpen = 40;
  DrawBackground(s.g);
  EXPECT_TRUE(s.Shows(0, 100, kGate, 40, 0));      // left door from x = -40
  EXPECT_TRUE(s.Shows(109, 110, kGate, 149, 10));  // its right edge
  EXPECT_TRUE(s.Shows(190, 100, kGate, 150, 0));   // right door from x = 190
  EXPECT_TRUE(s.Shows(299, 249, kGate, 259, 149));
  EXPECT_TRUE(IsBackground(s, 150, 120));  // the gap between the doors
  EXPECT_TRUE(IsBackground(s, 200, 251));  // below the doors
}

TEST(RenderBackground, ClosedGateCoversTheTopAtStart) {
  Scene s;
  s.g.scrollY = 0;
  s.g.gateOpen = 0;
  DrawBackground(s.g);
  EXPECT_TRUE(s.Shows(0, 0, kGate, 0, 0));
  EXPECT_TRUE(s.Shows(149, 149, kGate, 149, 149));
  EXPECT_TRUE(s.Shows(150, 0, kGate, 150, 0));
  EXPECT_TRUE(s.Shows(299, 149, kGate, 299, 149));
}

TEST(RenderBackground, EndGateComesDownWithTheTriggerLine) {
  const struct {
    float trigger;
    int lastRow;  // screen row of the gate's bottom row, -1: no gate drawn
  } cases[] = {{-149.4f, 0}, {-100, 49}, {-0.5f, 149}, {0, 149}, {-150, -1}, {-1000, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    Scene s;
    s.g.scrollY = 550;  // rungs at rows 92..100 and 292..300, clear of the rows tested
    s.g.bossTriggerY = c.trigger;
    s.g.gateOpen = 0;
    DrawBackground(s.g);
    if (c.lastRow >= 0) {
      EXPECT_TRUE(s.Shows(60, c.lastRow, kGate, 60, 149));
      EXPECT_TRUE(IsBackground(s, 60, c.lastRow + 1));
    } else {
      EXPECT_TRUE(IsBackground(s, 60, 0));
    }
  }
}

TEST(RenderBackground, HatchDarkensTheWholeBackgroundOnlyWhenOne) {
  for (int hatch : {0, 1, 2}) {
    Scene s;
    s.g.scrollY = 1000;
    s.g.backgroundHatch = static_cast<uint8_t>(hatch);
    DrawBackground(s.g);
    const plat::Color bg = Code(kBG, 150, 199);  // t = 200
    const plat::Color side = kSide;
    EXPECT_EQ(s.At(150, 399), hatch == 1 ? (bg & plat::Rgb(127, 127, 127)) : bg) << hatch;
    EXPECT_EQ(s.At(0, 10), hatch == 1 ? (side & plat::Rgb(127, 127, 127)) : side) << hatch;
  }
}

}  // namespace
