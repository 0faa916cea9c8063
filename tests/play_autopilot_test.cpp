// The autopilot's choices in a stage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dev/autopilot.h"
#include "play_fixture.h"
#include "shell/geometry.h"

namespace {

// Checks which keys the autopilot presses for a stage state set up by hand. The fixture places the
// ship, targets, bullets, shots and lasers, then DecideStageKeys reads that state and returns the
// flags to compare. No stage frame is run, so a check covers one decision and not the flight that
// follows it. Several tests change a field and ask again, which ties the new answer to that field.
// Y grows downward, so a ship at 335 is below its targets.
TEST(Autopilot, KeepsUnderItsTargetAndFires) {
  PlayStageFixture st;
  st.Scrolling();
  st.g.playerPos = {150, 335};
  st.Place(1, 210, 150, 3);
  BotKeys k = DecideStageKeys(st.g);
  EXPECT_TRUE(k.right);
  EXPECT_FALSE(k.left);
  EXPECT_TRUE(k.fire);
  EXPECT_FALSE(k.up);
  EXPECT_FALSE(k.down);
}

// At scrollY 0 the target is bossPos: the records stay parked at y -1000, and the ship at 150 must
// go left to reach 110.
TEST(Autopilot, AimsAtTheGuardAndTheBoss) {
  PlayStageFixture st;
  st.g.scrollY = 0;
  st.g.bossPos = {110, 75};
  st.g.playerPos = {150, 335};
  EXPECT_TRUE(DecideStageKeys(st.g).left);
}

TEST(Autopilot, DodgesABulletComingStraightAtTheShip) {
  PlayStageFixture st;
  st.Scrolling(500, 0);
  st.g.playerPos = {150, 335};
  st.Place(1, 150, 100, 3);  // the target straight above
  st.Place(2, 150, 100, 1, 3);
  st.Bullet(2, 0, 152, 300, 180, 3);
  BotKeys k = DecideStageKeys(st.g);
  EXPECT_TRUE(k.left != k.right);
  EXPECT_TRUE(k.left);  // away from the side the bullet comes in on
}

TEST(Autopilot, ReleasesTheFanWaveWhenBulletsCloseIn) {
  PlayStageFixture st;
  st.Scrolling(500, 0);
  st.g.playerPos = {150, 335};
  st.g.fanStock = 2;
  st.Place(2, 150, 100, 1, 3);
  // The four bullets come down at x 130, 142, 154 and 166, on both sides of the ship at 150 and 35
  // pixels above it.
  for (int j = 0; j < 4; ++j) st.Bullet(2, j, 130 + 12 * j, 300, 180, 2);
  EXPECT_TRUE(DecideStageKeys(st.g).fan);
  st.g.fanStock = 1;  // a wave bought with shield and energy is left to the player
  EXPECT_FALSE(DecideStageKeys(st.g).fan);
}

TEST(Autopilot, StepsOutOfALaserBeam) {
  PlayStageFixture st;
  st.Scrolling(500, 0);
  st.g.playerPos = {150, 335};
  st.Place(1, 160, 100, 3, 11);
  st.g.laserOwner[0] = 1;
  st.g.laserOrigin[0] = {160, 100};
  st.g.laserAngle[0] = 180;
  st.g.laserWidth[0] = 5;
  st.g.laserDuration[0] = 100;
  // 20 of the 100 steps are gone, so the beam is still in its thirty-step warning and the ship
  // must move before it harms.
  st.g.laserTimer[0] = 80;
  BotKeys k = DecideStageKeys(st.g);
  EXPECT_TRUE(k.left);
}

TEST(Autopilot, SetsANarrowSpreadForTheBoss) {
  PlayStageFixture st;
  st.Scrolling(900, 0);
  st.g.bossTriggerY = 0;
  st.g.shotSpread = 20;
  st.g.blinkCounter = 8;
  EXPECT_TRUE(DecideStageKeys(st.g).narrow);
  st.g.shotSpread = 4;
  EXPECT_FALSE(DecideStageKeys(st.g).narrow);
  EXPECT_FALSE(DecideStageKeys(st.g).widen);
}

// Where the walls rebound, the ship's own shots come back at it.
TEST(Autopilot, StepsAsideFromItsOwnShotsComingBackOffTheWalls) {
  struct Case {
    const char* what;
    float shipX;
    Point at;
    int angle, bounces;
  };
  const std::vector<Case> cases = {
      {"shots back off the top wall, coming straight down", 150, {152, 250}, 180, 1},
      {"shots back off the left wall, coming across", 150, {85, 297.5f}, 120, 1},
      {"shots coming down to the right wall, to rebound at the ship", 240, {262, 300}, 135, 1},
  };
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling(8000, 0);  // the boss fight: the screen stands, every wall rebounds
    st.g.bossTriggerY = 0;
    st.g.reflectWalls = 1;
    st.g.bossPos = {c.shipX, 75};
    st.g.playerPos = {c.shipX, 335};
    // This answer without shots is the baseline: any move in the second answer must come from the
    // shots.
    const BotKeys still = DecideStageKeys(st.g);
    EXPECT_FALSE(still.left || still.right) << c.what << ": under the boss, nothing to dodge";
    // Angle 0 points up and 180 down, so 90 is taken off for cos and sin. At 180 the three shots
    // stand at y 250, 238 and 226, one behind the other on the same path.
    const double a = (c.angle - 90) * kDegToRad;
    for (int k = 0; k < 3; ++k) {
      st.Shot(40 + k, c.at.x - 12 * k * static_cast<float>(std::cos(a)),
              c.at.y - 12 * k * static_cast<float>(std::sin(a)), c.angle, c.bounces);
    }
    const BotKeys k = DecideStageKeys(st.g);
    EXPECT_TRUE(k.left || k.right || k.up || k.down) << c.what;
  }
  // On plain walls a shot bursts at a wall: none comes back.
  PlayStageFixture st;
  // Same ship, boss and leading shot as the right-wall case, but reflectWalls is not set.
  st.Scrolling(8000, 0);
  st.g.bossTriggerY = 0;
  st.g.bossPos = {240, 75};
  st.g.playerPos = {240, 335};
  st.Shot(40, 262, 300, 135, 0);
  const BotKeys k = DecideStageKeys(st.g);
  EXPECT_FALSE(k.left || k.right || k.up || k.down);
}

TEST(Autopilot, FiresOnlyFromUnderTheGuardWhereTheWallsSendMissesBack) {
  PlayStageFixture st;
  st.g.scrollY = 0;
  st.g.bossPos = {150, 75};
  st.g.playerPos = {180, 335};
  EXPECT_TRUE(DecideStageKeys(st.g).fire);
  // 30 pixels off the guard's line the ship now holds its fire; at 153, 3 pixels off, it fires
  // again.
  st.g.reflectWalls = 1;
  EXPECT_FALSE(DecideStageKeys(st.g).fire);
  st.g.playerPos = {153, 335};
  EXPECT_TRUE(DecideStageKeys(st.g).fire);
}

}  // namespace
