// The top layers of a stage frame: boss core, ship, sparks, fan wave, gauges, spread guide,
// wipe and status texts, and whether the frame is presented.
#include <cmath>
#include <string>

#include "dev/dev_overlay.h"
#include "dev/switches.h"
#include "platform/platform.h"
#include "render_fixture.h"
#include "shell/dev_hooks.h"
#include "shell/text.h"

using namespace rendertest;

namespace {

const plat::Color kWhite = plat::Rgb(255, 255, 255);
const plat::Color kBlack = plat::Rgb(0, 0, 0);

// FinishFrame without presenting, with the frame clock just read so that the frame-rate
// figure on screen stays what the test set.
void Finish(Scene& s, uint8_t skip = 1) {
  // Slots 0 and 2 are overwritten on each call, so a test that wants a certain figure on screen
  // sets slot 3, as the status text test does.
  s.g.fpsClock[0] = static_cast<int32_t>(plat::ClockMs());
  s.g.fpsClock[2] = 0;
  FinishFrame(s.g, skip);
}

TEST(RenderFinishFrame, BossCoreFrameFollowsTheBlinkCounter) {
  // The frame is the counter divided by four, fraction dropped: 3 gives 0, 4 gives 1, 17 gives 4
  // and 31 gives 7, the last of the eight core cells.
  const struct { int blink, frame; } cases[] = {{0, 0}, {3, 0}, {4, 1}, {17, 4}, {31, 7}};
  for (const auto& c : cases) {
    Scene s;
    s.g.bossHp = 5;
    // The half pixel tests the rounding. 150.5 - 10 = 140.5 goes to the even 140; rounding halves
    // up would give 141 and move the whole cell one pixel right.
    s.g.bossPos = {150.5f, 100};
    s.g.blinkCounter = static_cast<uint8_t>(c.blink);
    Finish(s);
    // round(140.5) = 140: the core's centre pixel (10, 10) lands at x 150.
    EXPECT_TRUE(s.Shows(150, 100, kChips, 20 * c.frame + 10, 10)) << c.blink;
    EXPECT_EQ(s.At(140, 100), kGround);  // the cell's border column
  }
}

TEST(RenderFinishFrame, DestroyedBossShowsItsExplosionUntilTwenty) {
  const struct {
    int defeated, frame;  // -1: nothing
  } cases[] = {{0, -1}, {1, 0}, {5, 2}, {17, 8}, {19, -1}, {20, -1}};
  for (const auto& c : cases) {
    Scene s;
    s.g.bossHp = 0;
    s.g.bossDefeated = static_cast<int16_t>(c.defeated);
    s.g.bossPos = {150, 100};
    Finish(s);
    if (c.frame < 0) {
      EXPECT_EQ(s.At(150, 100), kGround) << c.defeated;
    } else {
      EXPECT_TRUE(s.Shows(150, 100, kCrash, 60 * c.frame + 30, 30)) << c.defeated;  // style A
    }
  }
}

TEST(RenderFinishFrame, ShipCellByTiltAndItsExplosion) {
  for (int tilt : {0, 1, 2}) {
    Scene s;
    s.g.playerTilt = static_cast<uint8_t>(tilt);
    Finish(s);
    // The 30-pixel cell is centred on the ship's start at (150, 355), so its middle pixel (15, 15)
    // lands exactly there. Each tilt value moves 30 pixels along the sheet.
    EXPECT_TRUE(s.Shows(150, 355, kChara, 30 * tilt + 15, 15)) << tilt;
  }
  const struct {
    int invulnerable, shield, deathTimer;
    int frame;  // -2: the ship, -1: nothing
  } cases[] = {{1, 1000, 5, 2}, {1, 1000, 1, 0}, {0, 0, 6, 2}, {0, 0, 21, -1}, {2, 1000, 5, -1}, {2, 0, 3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.invulnerable << " " << c.shield << " " << c.deathTimer);
    Scene s;
    s.g.invulnerable = static_cast<uint8_t>(c.invulnerable);
    s.g.shield = static_cast<int16_t>(c.shield);
    s.g.deathTimer = static_cast<uint8_t>(c.deathTimer);
    Finish(s);
    if (c.frame >= 0) {
      // The 60-pixel cell is centred on the ship, its top at 355 - 30 = 325, so row 345 shows row
      // 20 of the cell.
      EXPECT_TRUE(s.Shows(150, 345, kCrash, 60 * c.frame + 30, 240 + 20));  // style C
    } else {
      EXPECT_EQ(s.At(150, 345), kGround);
    }
  }
}

TEST(RenderFinishFrame, SparkRingsBlueWithFullShieldRedOtherwise) {
  const plat::Color blue = plat::Rgb(130, 130, 255);
  const plat::Color red = plat::Rgb(255, 130, 130);
  // Spark 0 gets three blue rings while the shield is full and one red ring otherwise. Spark 3
  // gets the single red ring even with a full shield.
  const struct {
    int spark;
    bool fullShield;
    bool three;
  } cases[] = {{0, true, true}, {0, false, false}, {3, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "spark " << c.spark << " full " << c.fullShield);
    Scene s;
    s.Clear(kWhite);  // rings tint in mask mode: over white they show their own colour
    if (!c.fullShield) s.g.shield = 999;
    s.g.sparkPos[c.spark] = {100, 150};
    s.g.sparkTimer[c.spark] = 10;  // radii 300 / 15, 300 / 10, 300 / 7
    Finish(s);
    EXPECT_TRUE(s.Shows(100, 150, kDamage, 45, 5));  // frame (10 - 1) \ 2 = 4
    // The weaker colour parts are 13 times the timer, here 13 x 10 = 130, which is where both
    // expected colours come from.
    const plat::Color ring = c.three ? blue : red;
    EXPECT_TRUE(s.Near(120, 150, 2, ring));
    // The second ring, of radius 30, must be there in the blue case only. The check above the
    // centre does the same for the third, whose radius is 300 / 7 = 42.86.
    EXPECT_EQ(s.Near(130, 150, 2, blue), c.three);
    EXPECT_EQ(s.Near(100, 150 - 42.86f, 2, blue), c.three);
    EXPECT_FALSE(s.Near(130, 150, 2, red));
  }
}

TEST(RenderFinishFrame, SparkColourPartsStopAtFullBrightness) {
  // At the last step 13 x 20 = 260: the ring is white, and in mask mode leaves all as it was.
  Scene s;
  // A shield below its maximum selects the single red ring, whose green and blue parts are the
  // ones that reach 260. Kept to one byte without a limit, 260 would become 4 and the ring would
  // darken the background.
  s.g.shield = 500;
  s.g.sparkPos[2] = {100, 150};
  s.g.sparkTimer[2] = 20;  // radius 400 / 15
  Finish(s);
  for (int y = 110; y <= 190; ++y)
    for (int x = 60; x <= 140; ++x) ASSERT_EQ(s.At(x, y), kGround) << x << "," << y;
}

TEST(RenderFinishFrame, FanWaveRingsContractThenArcsSpreadUpwards) {
  {
    Scene s;
    // The rings tint in mask mode, so they show their own colour only over white.
    s.Clear(kWhite);
    s.g.fanOrigin = {150, 250};
    s.g.fanPhase = 10;  // rings of radius 40, 43, 46, 49, 52
    Finish(s);
    const plat::Color ring = plat::Rgb(130, 130, 255);
    // Sampled straight below the origin, where the later arcs never reach, so a hit here proves
    // full circles. The largest radius ends at y 302, clear of the ship, whose cell starts at y
    // 340.
    for (int r : {40, 46, 52}) EXPECT_TRUE(s.Near(150, 250 + static_cast<float>(r), 1, ring)) << r;
    EXPECT_FALSE(s.Near(150, 250 + 60, 2, ring));
  }
  {
    Scene s;
    s.g.fanOrigin = {150, 250};
    s.g.fanPhase = 30;  // arcs of radius 50, 40, 30, 20, 10, drawn in copy mode
    Finish(s);
    // From the outermost arc inwards, red and green rise by 60 and blue by 30: (0, 0, 130), (60,
    // 60, 160) and so on to (240, 240, 250). Copy mode matters here: masked over the background's
    // blue of 200, 130 would come out as 128.
    EXPECT_TRUE(s.Near(150, 200, 1, plat::Rgb(0, 0, 130)));
    EXPECT_TRUE(s.Near(150, 210, 1, plat::Rgb(60, 60, 160)));
    EXPECT_TRUE(s.Near(150, 240, 1, plat::Rgb(240, 240, 250)));
    // 30 to 150 degrees only: nothing level with the origin or below it.
    EXPECT_FALSE(s.Near(200, 250, 2, plat::Rgb(0, 0, 130)));
    EXPECT_FALSE(s.Near(150, 300, 2, plat::Rgb(0, 0, 130)));
    EXPECT_TRUE(PenAtRest(s.g.PicBack));
  }
  {
    Scene s;
    s.g.fanOrigin = {150, 250};
    s.g.fanPhase = 0;
    Finish(s);
    // Phase 0 means no wave. The column through the origin would cross any ring or arc up to
    // radius 70.
    for (int y = 180; y <= 320; ++y) ASSERT_EQ(s.At(150, y), kGround) << y;
  }
}

TEST(RenderFinishFrame, GateGuardGaugeShrinksAsTheScrollStarts) {
  // Gauges are filled in mask mode, so the expected colour is the background ANDed with the
  // palette entry, not the entry itself.
  const plat::Color fill = kGround & kPalette[12];
  {
    Scene s;
    s.g.scrollY = 0;
    s.g.bossHp = 50;
    s.g.bossHpMax = 100;
    Finish(s);
    EXPECT_EQ(s.At(49, 22), kBlack);
    EXPECT_EQ(s.At(251, 22), kBlack);
    EXPECT_EQ(s.At(250, 22), kWhite);
    EXPECT_EQ(s.At(100, 19), kBlack);
    EXPECT_EQ(s.At(100, 22), fill);
    EXPECT_EQ(s.At(50, 22), kPalette[12]);  // the white frame tinted by the fill
    // Half of the 200 pixels are filled, from x 50 to x 150, so x 100 is tinted and x 200 is not.
    EXPECT_EQ(s.At(200, 22), kGround);
  }
  {
    Scene s;
    s.g.scrollY = 0.5f;  // frame 2 pixels in on each side, nothing filled
    s.g.bossHp = 50;
    s.g.bossHpMax = 100;
    Finish(s);
    EXPECT_EQ(s.At(49, 22), kGround);
    EXPECT_EQ(s.At(51, 22), kBlack);
    // At scroll 0 the same hit points would tint this pixel, so it shows that the fill goes as
    // soon as the scroll starts.
    EXPECT_EQ(s.At(100, 22), kGround);
  }
}

TEST(RenderFinishFrame, BossGaugeOpensWithTheEndGate) {
  const plat::Color fill = kGround & kPalette[12];
  // Each side moves in by two pixels per unit of trigger below zero: -25 puts the left side at 49
  // + 50 = 99, and -50 closes the gauge at the middle. The fill is a share of what is left: 25 of
  // 100 over 200 pixels ends at 50 + 50 = 100.
  const struct {
    float trigger;
    int hp;
    int blackLeft;  // column of the black frame's left side, -1: no gauge
    int filledTo;
  } cases[] = {{0, 25, 49, 100}, {0, 100, 49, 250}, {-25, 100, 99, 200}, {-50, 100, 149, 150}, {-51, 100, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    Scene s;
    // A scroll well past the start keeps the gate guard's gauge, which uses the same place, out of
    // the picture.
    s.g.scrollY = 1000;
    s.g.bossTriggerY = c.trigger;
    s.g.bossHp = static_cast<int16_t>(c.hp);
    s.g.bossHpMax = 100;
    Finish(s);
    if (c.blackLeft < 0) {
      for (int x = 40; x <= 260; ++x) ASSERT_EQ(s.At(x, 22), kGround) << x;
      continue;
    }
    EXPECT_EQ(s.At(c.blackLeft, 22), kBlack);
    EXPECT_EQ(s.At(c.blackLeft - 1, 22), kGround);
    // Both fill checks are made only where the sample lies inside the frame. The right side
    // mirrors the left about x 150, hence 300 - blackLeft. At trigger -50 there is no room for
    // either, and only the black edge is checked.
    if (c.filledTo - 2 > c.blackLeft + 2) {
      EXPECT_EQ(s.At(c.filledTo - 2, 22), fill);
    }
    if (c.filledTo + 2 < 300 - c.blackLeft - 2) {
      EXPECT_EQ(s.At(c.filledTo + 2, 22), kGround);
    }
  }
}

TEST(RenderFinishFrame, GaugeWithoutFullValueDoesNotDivideByZero) {
  Scene s;
  s.g.scrollY = 0;
  s.g.bossHp = 5;
  s.g.bossHpMax = 0;
  s.g.energyMax = 0;
  s.g.shieldMax = 0;
  s.g.shield = 0;
  // The hit points must not be 0, or the last-hit gauge would be left out and its fallback not
  // tested.
  s.g.enemyHp[1] = 3;
  s.g.enemyHpMax[1] = 0;
  s.g.enemyPos[1] = {100, 200};
  s.g.lastHitEnemy = 1;
  Finish(s);
  EXPECT_EQ(s.At(100, 22), kGround);                // boss gauge empty
  EXPECT_EQ(s.At(85, 177), kGround & kPalette[4]);  // last-hit gauge full
  EXPECT_EQ(s.At(50, 374), kGround);                // energy gauge empty
}

TEST(RenderFinishFrame, LastHitGaugeOverTheEnemy) {
  // Besides the normal case: a destroyed enemy, one below the screen, and index 9, which is past
  // the four enemies of the scene. The last must be ignored without reading the tables, so the
  // test does not write there either.
  const struct {
    int enemy, hp;
    float y;
    bool shown;
  } cases[] = {{1, 5, 200, true}, {1, 0, 200, false}, {1, 5, 400, false}, {9, 5, 200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enemy << " " << c.hp << " " << c.y);
    Scene s;
    s.g.lastHitEnemy = static_cast<uint8_t>(c.enemy);
    if (c.enemy < s.g.enemyCount) {
      s.g.enemyPos[c.enemy] = {100, c.y};
      s.g.enemyHp[c.enemy] = static_cast<uint8_t>(c.hp);
      s.g.enemyHpMax[c.enemy] = 10;
    }
    Finish(s);
    if (!c.shown) {
      EXPECT_EQ(s.At(85, 177), kGround);
      continue;
    }
    // The gauge is 50 pixels wide and centred on the enemy, from x 75 to x 125, 23 pixels above
    // its centre. 5 of 10 hit points fill 25 pixels, to x 100.
    EXPECT_EQ(s.At(85, 177), kGround & kPalette[4]);  // filled to x 100
    EXPECT_EQ(s.At(110, 177), kGround);
    EXPECT_EQ(s.At(125, 177), kWhite);
    EXPECT_EQ(s.At(126, 177), kBlack);
    EXPECT_EQ(s.At(75, 177), kPalette[4]);
  }
}

TEST(RenderFinishFrame, PlayerGaugesTintTheirShare) {
  // All three gauges start at x 10 and differ in width. Energy 250 of 500 over 150 pixels ends at
  // 10 + 75 = 85, shield 500 of 1000 over 200 pixels at 10 + 100 = 110.
  Scene s;
  s.g.fanCharge = 1000;  // to x 60
  s.g.energy = 250;      // to x 85
  s.g.shield = 500;      // to x 110
  Finish(s);
  const struct {
    int top, end, right;
    plat::Color colour;
  } gauges[] = {{365, 60, 110, kPalette[3]}, {372, 85, 160, kPalette[1]}, {379, 110, 210, kPalette[9]}};
  for (const auto& gauge : gauges) {
    SCOPED_TRACE(gauge.top);
    const int y = gauge.top + 2;
    EXPECT_EQ(s.At(gauge.end - 5, y), kGround & gauge.colour);
    EXPECT_EQ(s.At(gauge.end + 5, y), kGround);
    EXPECT_EQ(s.At(gauge.right, y), kWhite);
    EXPECT_EQ(s.At(gauge.right + 1, y), kBlack);
    EXPECT_EQ(s.At(9, y), kBlack);
    EXPECT_EQ(s.At(10, y), gauge.colour);  // white frame tinted
  }
}

TEST(RenderFinishFrame, SpreadGuideOpensUpwardsBesideTheShip) {
  for (int spread : {2, 30}) {
    SCOPED_TRACE(spread);
    Scene s;
    s.g.spreadFlash = 4;
    s.g.shotSpread = static_cast<uint8_t>(spread);
    Finish(s);
    // Degrees from the horizontal, negative being upwards on screen: spread 2 gives -88, almost
    // straight up, and spread 30 gives -32. The lines start 5 pixels either side of the ship's
    // centre, and the point 100 pixels along is checked.
    const double a = (2 * spread - 92) * 0.017453292519943278;
    const double c = std::cos(a), n = std::sin(a);
    for (int side : {-1, 1}) {
      const float x = static_cast<float>(150 + side * (5 + 100 * c));
      const float y = static_cast<float>(350 + 100 * n);
      EXPECT_TRUE(s.Near(x, y, 1, kWhite)) << side;
      EXPECT_TRUE(s.Near(x, y, 2, kBlack)) << side;
    }
    EXPECT_TRUE(PenAtRest(s.g.PicBack));
  }
  Scene off;
  off.g.shotSpread = 2;
  Finish(off);
  EXPECT_FALSE(off.Near(145 - 3.5f, 250, 2, kWhite));
}

// The expected picture of a status text: a white shadow one pixel right, then the text.
void Text(Scene& s, const std::string& text, int x, int y, int colour) {
  // The shadow goes first; drawn second it would cover parts of the letters.
  DrawText(s.g, text, static_cast<int16_t>(x + 1), static_cast<int16_t>(y), 10, 15);
  DrawText(s.g, text, static_cast<int16_t>(x), static_cast<int16_t>(y), 10, static_cast<uint8_t>(colour));
}

TEST(RenderFinishFrame, StatusTextsWhereTheyBelong) {
  // The number shown is one less than the stock but not below 0, so stocks 1 and 0 both show 0.
  // Colour 12 marks that 0, colour 1 any other number.
  const struct {
    int fanStock, lives, score, fps, wipe;
    std::string fanText;
    int fanColour;
  } cases[] = {
      {1, 5, 12340, 60, 0, "扇状波: 0", 12}, {3, 2, 0, 31, 0, "扇状波: 2", 1}, {0, 0, 999, 59, 400, "扇状波: 0", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fanText + " " + std::to_string(c.wipe));
    Scene s;
    s.g.fanStock = static_cast<uint8_t>(c.fanStock);
    s.g.lives = static_cast<uint8_t>(c.lives);
    s.g.score = c.score;
    s.g.fpsClock[3] = c.fps;
    s.g.wipeStep = static_cast<int16_t>(c.wipe);
    Finish(s);

    Scene expected;
    expected.Clear(c.wipe == 400 ? kWhite : kGround);
    Text(expected, std::to_string(c.fps), 0, 0, 0);
    Text(expected, "残機: " + std::to_string(c.lives), 240, 360, 1);
    Text(expected, c.fanText, 226, 375, c.fanColour);
    // The full wipe hides the score, while the other three texts are drawn over it.
    if (c.wipe != 400) Text(expected, std::to_string(c.score), 240, 2, 1);
    // Without a usable font both pictures would be empty and match, so the test insists on some
    // text first.
    ASSERT_GT(expected.CountNot(c.wipe == 400 ? kWhite : kGround), 0) << "no text was drawn at all";

    // The top strip and the lower right hold nothing but these texts.
    int differ = 0;
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 300; ++x) differ += s.At(x, y) != expected.At(x, y);
    // The area starts at x 215 because the longest player gauge ends with its black edge at x 211.
    for (int y = 340; y < 400; ++y)
      for (int x = 215; x < 300; ++x) differ += s.At(x, y) != expected.At(x, y);
    EXPECT_EQ(differ, 0);
  }
}

TEST(RenderFinishFrame, WipeCoversTheFrameButNotTheTexts) {
  Scene s;
  s.g.wipeStep = 400;
  s.g.spreadFlash = 3;
  Finish(s);
  // A wipe of 400 covers all 400 rows, so places that normally show sprites or gauges must be
  // plain white.
  EXPECT_EQ(s.At(150, 355), kWhite);  // the ship
  EXPECT_EQ(s.At(100, 384), kWhite);  // the shield gauge
  EXPECT_EQ(s.At(150, 200), kWhite);
  EXPECT_TRUE(s.Near(250, 367, 8, kPalette[1]));  // ships left, still shown
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
}

TEST(RenderFinishFrame, DeveloperSwitchesAreTaggedOnTheFrame) {
  Scene normal;
  Finish(normal);
  for (bool* on : {&Dev().invulnerable, &Dev().autopilot}) {
    Scene tagged;
    *on = true;
    // The switch and the hook are global and outlive the scene, so both are put back straight
    // after the draw, before they can reach another test.
    TheDevHooks().stageOverlay = DrawDevTags;
    Finish(tagged);
    *on = false;
    TheDevHooks().stageOverlay = nullptr;
    int differ = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 300; ++x) differ += tagged.At(x, y) != normal.At(x, y);
    // Both scenes start alike and Finish holds the frame rate still, so the differing pixels come
    // from the tag. Its wording is not checked.
    EXPECT_GT(differ, 20);
  }
}

TEST(RenderFinishFrame, PresentsUnlessSkipped) {
  // Finish skips presenting by default, so this is the one test here that needs the platform
  // started, without window or sound.
  plat::Config config;
  config.headless = true;
  config.mute = true;
  std::string error;
  ASSERT_TRUE(plat::Init(config, &error)) << error;
  Scene s;
  const long long before = plat::FrameCount();
  Finish(s, 1);
  EXPECT_EQ(plat::FrameCount(), before);
  Finish(s, 0);
  EXPECT_EQ(plat::FrameCount(), before + 1);
  EXPECT_TRUE(PenAtRest(s.g.PicBack));
  plat::Shutdown();
}

}  // namespace
