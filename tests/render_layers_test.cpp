// A whole stage frame's drawing in the stage loop's order: which layer covers which, what the
// hatch darkens, and the pen each step leaves behind.
#include <functional>
#include <string>

#include "platform/platform.h"
#include "render_fixture.h"
#include "shell/text.h"

using namespace rendertest;

namespace {

const plat::Color kDark = plat::Rgb(127, 127, 127);

TEST(RenderLayers, EachEnemyCoversItsOwnBulletsAndLowerSlots) {
  Scene s(4);
  s.PlaceEnemy(0, 3, 100, 200);
  s.PlaceBullet(0, 0, 100, 200, 180);  // under its own enemy
  s.PlaceEnemy(1, 3, 200, 200);
  s.PlaceBullet(1, 0, 100, 210, 180);  // enemy 1's bullet lies over enemy 0
  s.g.shotPos[0] = {200, 200};         // shot 0 over enemy 0... and under enemy 1
  s.g.shotState[0] = 1;
  s.g.shotPos[1] = {205, 190};  // shot 1 over enemy 1
  s.g.shotState[1] = 1;
  s.DrawFrame();
  EXPECT_TRUE(s.Shows(100, 200, kChips, 45, 65));
  EXPECT_TRUE(s.Shows(100, 210, kChips, 65, 45));
  EXPECT_TRUE(s.Shows(200, 200, kChips, 45, 65));
  EXPECT_TRUE(s.Shows(205, 190, kChips, 5, 45));
}

TEST(RenderLayers, ShipAndBossCoreLieOverEnemies) {
  Scene s(4);
  s.PlaceEnemy(0, 0, 150, 355);
  s.PlaceEnemy(1, 0, 150, 100);
  s.g.bossHp = 3;
  s.g.bossPos = {150, 100};
  s.DrawFrame();
  EXPECT_TRUE(s.Shows(150, 355, kChara, 15, 15));
  EXPECT_TRUE(s.Shows(150, 100, kChips, 10, 10));
}

TEST(RenderLayers, HatchDarkensOnlyTheBackground) {
  Scene s(4);
  s.g.backgroundHatch = 1;
  s.g.scrollY = 1000;  // t = 200
  s.PlaceEnemy(0, 0, 100, 250);
  s.g.shotPos[3] = {200, 250};
  s.g.shotState[3] = 1;
  s.g.laserOrigin[0] = {250, 300};
  s.g.laserWidth[0] = 3;
  s.g.laserDuration[0] = 100;
  s.g.laserTimer[0] = 100;
  s.DrawFrame();
  EXPECT_EQ(s.At(150, 399), Code(kBG, 150, 199) & kDark);
  EXPECT_EQ(s.At(0, 250), plat::Rgb(0, 200, 0) & kDark);  // a rail
  EXPECT_TRUE(s.Shows(100, 250, kChips, 15, 65));
  EXPECT_TRUE(s.Shows(200, 250, kChips, 5, 45));
  EXPECT_TRUE(s.Shows(150, 355, kChara, 15, 15));
  EXPECT_EQ(s.At(250, 200), plat::Rgb(255, 255, 255));                   // the laser's centre line
  EXPECT_EQ(s.At(200, 384), Code(kBG, 200, 184) & kDark & kPalette[9]);  // the gauge tints the hatched ground
  EXPECT_EQ(s.At(9, 384), plat::Rgb(0, 0, 0));
}

TEST(RenderLayers, LasersLieUnderEverySprite) {
  Scene s(4);
  s.g.laserOrigin[11] = {100, 300};
  s.g.laserWidth[11] = 3;
  s.g.laserDuration[11] = 100;
  s.g.laserTimer[11] = 100;
  s.PlaceEnemy(0, 0, 100, 150);
  s.DrawFrame();
  EXPECT_TRUE(s.Shows(100, 150, kChips, 15, 65));
  EXPECT_EQ(s.At(100, 250), plat::Rgb(255, 255, 255));
}

// Every step leaves the pen at rest, and the slot steps leave the loop counters alone, even
// when each of them has switched mode, width and colour on the way.
TEST(RenderLayers, EveryStepLeavesThePenAtRest) {
  Scene s(4);
  s.g.bulletOutline = 1;
  s.g.scrollY = 0;  // gate guard's gauge
  s.g.bossHp = 10;
  s.g.bossHpMax = 20;
  s.PlaceEnemy(0, 99, 150, 200);
  s.PlaceEnemy(1, 3, 100, 100);
  s.PlaceBullet(1, 0, 120, 120, 45);
  s.PlaceBullet(1, 1, 130, 120, 45, 3);
  s.g.shotPos[0] = {150, 300};
  s.g.shotState[0] = 1;
  s.g.crashPos[1] = {80, 80};
  s.g.crashTimer[1] = 4;
  s.g.laserOrigin[0] = {50, 300};
  s.g.laserAngle[0] = 30;
  s.g.laserWidth[0] = 5;
  s.g.laserDuration[0] = 100;
  s.g.laserTimer[0] = 40;
  s.g.sparkPos[0] = {150, 150};
  s.g.sparkTimer[0] = 7;
  s.g.fanOrigin = {150, 300};
  s.g.fanPhase = 40;
  s.g.spreadFlash = 5;
  s.g.lastHitEnemy = 1;

  struct Step {
    std::string name;
    int32_t index;  // the slot the stage loop holds in loopIndex
    std::function<void(GameState&)> draw;
  };
  const Step steps[] = {
      {"DrawBackground", 0, [](GameState& g) { DrawBackground(g); }},
      {"DrawLaser", 0, [](GameState& g) { DrawLaser(g, g.loopIndex); }},
      {"DrawEnemyBullets", 1,
       [](GameState& g) {
         uint8_t e = 1;
         DrawEnemyBullets(g, e);
       }},
      {"DrawEnemy (bar)", 0, [](GameState& g) { DrawEnemy(g, g.loopIndex); }},
      {"DrawEnemy", 1, [](GameState& g) { DrawEnemy(g, g.loopIndex); }},
      {"DrawShotAndCrash (shot)", 0, [](GameState& g) { DrawShotAndCrash(g, g.loopIndex); }},
      {"DrawShotAndCrash (crash)", 1, [](GameState& g) { DrawShotAndCrash(g, g.loopIndex); }},
      {"FinishFrame", 0,
       [](GameState& g) {
         uint8_t skip = 1;
         FinishFrame(g, skip);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    s.g.loopIndex = step.index;
    s.g.loopIndex2 = 7;
    step.draw(s.g);
    EXPECT_TRUE(PenAtRest(s.g.PicBack));
    EXPECT_EQ(s.g.loopIndex, step.index);
    EXPECT_EQ(s.g.loopIndex2, 7);
  }
  EXPECT_GT(s.CountNot(kGround), 0);
}

}  // namespace
