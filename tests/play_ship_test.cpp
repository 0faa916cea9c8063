// The ship: its keys, the corridor walls, the volley, the fan wave's charge, cost and reach.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "play_fixture.h"

namespace {

// Shots come from the spread rounded down to even and doubled, so 9 gives 16. Firing needs 8
// energy per unit of spread but costs 4 per shot: spread 9 needs 72 and pays 64. The cool-down is
// 12 + 4 x spread, here 48.
TEST(Volley, CostsEnergyAndTakesItsSlotsFromTheRing) {
  struct Case {
    int spread;
    int energy;
    bool fires;
    int shots;
    int cooldown;
  };
  const Case cases[] = {
      {2, 250, true, 4, 20},    {3, 250, true, 4, 24},  {3, 23, false, 0, 0},  {3, 24, true, 4, 24},
      {30, 240, true, 60, 132}, {30, 239, false, 0, 0}, {9, 72, true, 16, 48}, {16, 500, true, 32, 76},
  };
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.shotSpread = static_cast<uint8_t>(c.spread);
    st.g.energy = static_cast<int16_t>(c.energy);
    st.g.shotNext = 90;
    st.g.playerPos = {150, 300};
    FireVolley(st.g);
    int flying = 0;
    for (uint8_t s : st.g.shotState) flying += s == 1;
    EXPECT_EQ(flying, c.shots) << "spread " << c.spread << " energy " << c.energy;
    EXPECT_EQ(st.g.energy, c.energy - 4 * c.shots);
    EXPECT_EQ(st.g.fireCooldown, c.cooldown);
    // Sixty shots from slot 90 end in slot 49, which leaves slot 50 as the next one to use.
    EXPECT_EQ(st.g.shotNext, (90 + c.shots) % 100);
    if (c.fires) {
      EXPECT_EQ(st.g.shotState[(90 + c.shots - 1) % 100], 1);  // the ring wraps past 99
      EXPECT_EQ(st.g.shotState[(90 + c.shots) % 100], 0);
    }
  }
}

// Slots 0 to 3 come from the left gun, 5 pixels left of the ship, and 4 to 7 from the right one;
// both start straight ahead and turn outwards by 2 degrees a shot.
TEST(Volley, FansOutFromBothGuns) {
  PlayStageFixture st;
  st.g.shotSpread = 4;
  st.g.playerPos = {100, 300};
  FireVolley(st.g);
  const int angles[] = {0, -2, -4, -6, 0, 2, 4, 6};
  for (int m = 0; m < 8; ++m) {
    EXPECT_EQ(st.g.shotAngle[m], angles[m]) << m;
    EXPECT_EQ(st.g.shotPos[m].x, m < 4 ? 95 : 105);
    EXPECT_EQ(st.g.shotPos[m].y, 295);
    EXPECT_EQ(st.g.shotBounces[m], 0);
  }
}

// Phase 0 means no wave is running. Phases 1 to 20 hold the fire, and at 21 a volley may leave
// although the wave goes on.
TEST(Volley, WaitsForTheCoolDownAndTheFanWaveDisc) {
  struct Case {
    int cooldown;
    int fanPhase;
    bool fires;
  };
  const Case cases[] = {{1, 0, false}, {0, 1, false}, {0, 20, false}, {0, 21, true}, {0, 0, true}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.fireCooldown = static_cast<uint8_t>(c.cooldown);
    st.g.fanPhase = static_cast<uint8_t>(c.fanPhase);
    FireVolley(st.g);
    EXPECT_EQ(st.g.shotState[0] == 1, c.fires) << c.cooldown << " " << c.fanPhase;
  }
}

// A stock of 2 or more pays for the wave whatever the shield and energy. With 1 or 0 the ship
// needs a full shield and more than 480 energy, and the stock ends at 0.
TEST(FanWave, IsReleasedFromStockOrFromFullEnergyAndShield) {
  struct Case {
    int stock;
    int shield;
    int energy;
    bool released;
    int stockAfter;
  };
  const Case cases[] = {{3, 10, 0, true, 2},      {2, 10, 0, true, 1},     {1, 1000, 481, true, 0},
                        {1, 1000, 480, false, 1}, {1, 999, 500, false, 1}, {0, 1000, 500, true, 0}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.fanStock = static_cast<uint8_t>(c.stock);
    st.g.shield = static_cast<int16_t>(c.shield);
    st.g.energy = static_cast<int16_t>(c.energy);
    st.g.playerPos = {120, 330};
    ReleaseFanWave(st.g);
    EXPECT_EQ(st.g.fanPhase, c.released ? 1 : 0) << c.stock << " " << c.shield << " " << c.energy;
    EXPECT_EQ(st.g.fanStock, c.stockAfter);
    if (c.released) {
      EXPECT_EQ(st.g.fanOrigin.x, 120);
    }
  }
}

// The price is spread over 18 steps of 24 energy and 50 shield, so at frame step 2 nine frames
// take twice as much. The shield then stays at 100 because it refills only while the energy is
// full, and that stands at 104.
TEST(FanWave, WithoutStockItCostsFourHundredThirtyTwoEnergyAndNineHundredShield) {
  for (int fs : {1, 2}) {
    PlayStageFixture st(4, fs);
    st.g.energy = 500;
    st.g.shield = 1000;
    st.g.fanStock = 0;
    st.g.fanPhase = 1;
    int drainFrames = 0;
    int16_t lastShield = st.g.shield;
    while (st.g.fanPhase != 0 && st.g.fanPhase < 20) {
      ShipBookkeeping(st.g);
      if (st.g.shield < lastShield) ++drainFrames;
      lastShield = st.g.shield;
    }
    EXPECT_EQ(drainFrames, 18 / fs);
    EXPECT_EQ(st.g.shield, 100) << "frameStep " << fs;
    // Meanwhile the energy refills by 2 per step on every frame but the first (it was full).
    EXPECT_EQ(st.g.energy, 500 - 432 + 36) << "frameStep " << fs;
    ShipBookkeeping(st.g);
    EXPECT_EQ(st.g.shield, 100);  // the drain is over once the ring has formed
  }
}

// The phase starts at 1 and ends on reaching 150. At two steps a frame it stands at 149 after 74
// calls and needs a 75th, hence 150 steps in total.
TEST(FanWave, RunsOneHundredFortyNineStepsAndEnds) {
  for (int fs : {1, 2}) {
    PlayStageFixture st(4, fs);
    st.g.fanPhase = 1;
    st.g.fanStock = 2;
    int frames = 0;
    while (st.g.fanPhase != 0 && frames < 500) {
      ShipBookkeeping(st.g);
      ++frames;
    }
    EXPECT_EQ(frames * fs, fs == 1 ? 149 : 150) << "frameStep " << fs;
  }
}

// A full charge of 2000 lifts the stock to at least 2, so 0 becomes 2 and not 1. Two is also the
// smallest stock ReleaseFanWave accepts without full shield and high energy.
TEST(FanWave, ChargesByFlyingWithoutFiring) {
  struct Case {
    int stockBefore;
    int stockAfter;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {2, 3}, {5, 6}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling(500);
    st.g.fanStock = static_cast<uint8_t>(c.stockBefore);
    st.g.fanCharge = 1996;
    ShipBookkeeping(st.g);
    EXPECT_EQ(st.g.fanCharge, 1998);  // twice as fast before the boss trigger
    ShipBookkeeping(st.g);
    EXPECT_EQ(st.g.fanCharge, 0);
    EXPECT_EQ(st.g.fanStock, c.stockAfter) << c.stockBefore;
  }
}

// With the boss trigger still above the screen (-100) the charge grows by 2 per step and saveCount
// by 2 per frame; with it at 0 the charge grows by 1 per step and nothing is saved. A scroll of
// 0.4 does not count yet, 0.6 does.
TEST(FanWave, ChargeAndSavingNeedScrollFlightWithoutFiringAndAShield) {
  struct Case {
    float scrollY;
    float trigger;
    int cooldown;
    int invulnerable;
    int shield;
    int frameStep;
    int charge;
    int saved;
  };
  const Case cases[] = {
      {500, -100, 0, 0, 1000, 1, 2, 2}, {500, -100, 0, 0, 1000, 2, 4, 2},  {500, 0, 0, 0, 1000, 1, 1, 0},
      {500, 0, 0, 0, 1000, 2, 2, 0},    {0.4f, -100, 0, 0, 1000, 1, 0, 0}, {0.6f, -100, 0, 0, 1000, 1, 2, 2},
      {500, -100, 9, 0, 1000, 1, 0, 0}, {500, -100, 0, 1, 1000, 1, 0, 0},  {500, -100, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    PlayStageFixture st(4, c.frameStep);
    st.Scrolling(c.scrollY);
    st.g.bossTriggerY = c.trigger;
    st.g.fireCooldown = static_cast<uint8_t>(c.cooldown);
    st.g.invulnerable = static_cast<uint8_t>(c.invulnerable);
    st.g.shield = static_cast<int16_t>(c.shield);
    st.g.energy = 100;  // the refill goes to the energy, so a shield of 0 stays 0
    st.g.fanCharge = 0;
    ShipBookkeeping(st.g);
    EXPECT_EQ(st.g.fanCharge, c.charge) << c.scrollY << " " << c.trigger << " " << c.cooldown;
    EXPECT_EQ(st.g.saveCount, c.saved);
  }
}

// Left and right move 2.5 pixels; up and down also carry the scroll speed of 0.6, giving -1.9 and
// +3.1. At the left limit of 15 the ship still tilts, at 14 the key has no effect. With both keys
// the moves cancel and the tilt of the right key remains.
TEST(ShipKeys, MoveTheShipWithinItsLimits) {
  struct Case {
    std::set<int> keys;
    Point from;
    Point to;
    int tilt;
  };
  const Case cases[] = {
      {{plat::VK_LEFT}, {100, 300}, {97.5f, 300}, 2}, {{plat::VK_LEFT}, {15, 300}, {15, 300}, 2},
      {{plat::VK_LEFT}, {14, 300}, {14, 300}, 0},     {{plat::VK_LEFT}, {16, 300}, {15, 300}, 2},
      {{plat::VK_RIGHT}, {284, 300}, {285, 300}, 1},  {{plat::VK_LEFT, plat::VK_RIGHT}, {100, 300}, {100, 300}, 1},
      {{plat::VK_UP}, {100, 300}, {100, 298.1f}, 0},  {{plat::VK_DOWN}, {100, 300}, {100, 303.1f}, 0},
      {{plat::VK_UP}, {100, 91}, {100, 90}, 0},       {{plat::VK_DOWN}, {100, 384}, {100, 385}, 0},
  };
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.scrollSpeed = 0.6f;
    st.g.playerPos = c.from;
    st.Hold(c.keys);
    ShipKeys(st.g, st.locals);
    EXPECT_NEAR(st.g.playerPos.x, c.to.x, 1e-4) << c.from.x << "," << c.from.y;
    EXPECT_NEAR(st.g.playerPos.y, c.to.y, 1e-4) << c.from.x << "," << c.from.y;
    EXPECT_EQ(st.g.playerTilt, c.tilt);
  }
}

// The lock set by the wall in one frame is read by the keys in the next. Frame 1 moves from 34 to
// 31.5 and back; frame 2 ignores Left and is pushed to 36.5; frame 3 still ignores Left but needs
// no push, which clears the lock.
TEST(ShipKeys, TheCorridorWallPushesBackAndLocksTheKeyTowardsIt) {
  PlayStageFixture st;
  st.Scrolling(500);
  st.g.playerPos = {34, 300};
  st.Hold({plat::VK_LEFT});
  st.ShipFrame();
  EXPECT_FLOAT_EQ(st.g.playerPos.x, 34 - 2.5f + 2.5f);
  EXPECT_EQ(st.locals.wallLock, 1);
  st.ShipFrame();  // Left is ignored now: only the push remains
  EXPECT_FLOAT_EQ(st.g.playerPos.x, 36.5f);
  EXPECT_EQ(st.locals.wallLock, 1);
  EXPECT_EQ(st.g.playerTilt, 2);
  st.ShipFrame();
  EXPECT_FLOAT_EQ(st.g.playerPos.x, 36.5f);
  EXPECT_EQ(st.locals.wallLock, 0);

  st.g.playerPos = {270, 300};
  st.Hold({});
  st.ShipFrame();
  EXPECT_FLOAT_EQ(st.g.playerPos.x, 267.5f);
  EXPECT_EQ(st.locals.wallLock, 2);
}

TEST(ShipKeys, BelowTheCorridorEntranceThereIsNoWall) {
  PlayStageFixture st;
  st.g.scrollY = 0;  // gate phase: the corridor begins at y = 150
  st.g.playerPos = {20, 300};
  st.Hold({});
  st.ShipFrame();
  EXPECT_FLOAT_EQ(st.g.playerPos.x, 20);
  EXPECT_EQ(st.locals.wallLock, 0);
  st.g.playerPos = {20, 160};
  st.ShipFrame();
  EXPECT_FLOAT_EQ(st.g.playerPos.x, 22.5f);
}

// The spread changes by one per step within 2 to 30, while the cool-down moves by one per frame,
// and only if the spread really changed. Z from 3 at frame step 2 stops at 2 and gives 10 - 2 - 1
// = 7.
TEST(ShipKeys, SpreadKeysMoveTheCoolDown) {
  struct Case {
    int key;
    int frameStep;
    int spread;
    int spreadAfter;
    int cooldownAfter;  // from 10, after the bookkeeping and the key
  };
  const Case cases[] = {
      {plat::VK_C, 1, 2, 3, 10}, {plat::VK_C, 2, 2, 4, 9},   {plat::VK_Z, 1, 10, 9, 8},
      {plat::VK_Z, 2, 3, 2, 7},  {plat::VK_C, 1, 30, 30, 9}, {plat::VK_Z, 1, 2, 2, 9},
  };
  for (const Case& c : cases) {
    PlayStageFixture st(4, c.frameStep);
    st.g.shotSpread = static_cast<uint8_t>(c.spread);
    st.g.fireCooldown = 10;
    st.Hold({c.key});
    ShipBookkeeping(st.g);
    ShipKeys(st.g, st.locals);
    EXPECT_EQ(st.g.shotSpread, c.spreadAfter) << c.key << " " << c.frameStep << " " << c.spread;
    EXPECT_EQ(st.g.fireCooldown, c.cooldownAfter) << c.key << " " << c.frameStep << " " << c.spread;
    EXPECT_EQ(st.g.spreadFlash, c.spreadAfter != c.spread ? 1 : 0);
  }
}

// The first call finds the energy at 498 and tops it up to 500, so the shield must wait for the
// next call, which adds 2 per step.
TEST(ShipBookkeeping, TheShieldRefillsOnlyWhileTheEnergyIsFull) {
  PlayStageFixture st(4, 2);
  st.g.energy = 498;
  st.g.shield = 500;
  ShipBookkeeping(st.g);
  EXPECT_EQ(st.g.energy, 500);
  EXPECT_EQ(st.g.shield, 500);
  ShipBookkeeping(st.g);
  EXPECT_EQ(st.g.shield, 504);
}

// A shot covers 5 pixels per step, with angle 0 upwards and 90 to the right. Two steps move it 10,
// and the scroll adds 2 x 0.6 downwards whatever the angle.
TEST(Shots, FlyFiveStepsAPixelAndDriftWithTheScroll) {
  PlayStageFixture st(4, 2);
  st.Scrolling(500, 0.6f);
  st.Shot(0, 150, 300, 0);
  st.Shot(1, 150, 300, 90);
  ShotStep(st.g, 0);
  ShotStep(st.g, 1);
  EXPECT_NEAR(st.g.shotPos[0].x, 150, 1e-4);
  EXPECT_NEAR(st.g.shotPos[0].y, 300 - 10 + 1.2f, 1e-4);
  EXPECT_NEAR(st.g.shotPos[1].x, 160, 1e-4);
  EXPECT_NEAR(st.g.shotPos[1].y, 301.2f, 1e-4);
}

// A side wall negates the angle and the top wall turns it into 180 minus the angle, so 10 becomes
// 170.
TEST(Shots, BurstAtWallsOrReboundWhereTheWallsReflect) {
  struct Case {
    int reflect;
    Point at;
    int angle;
    float speed;
    int stateAfter;
    int angleAfter;
    int bouncesAfter;
  };
  const Case cases[] = {
      {0, {27, 200}, -90, 0.6f, 2, -90, 0}, {1, {27, 200}, -90, 0.6f, 1, 90, 1},
      {1, {273, 200}, 90, 0.6f, 1, -90, 1}, {1, {150, 28}, 10, 0, 1, 170, 1},
      {0, {150, 28}, 0, 0, 2, 0, 0},        {0, {150, 28}, 0, 0.6f, 1, 0, 0},  // no top wall while scrolling
  };
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling(500, c.speed);
    st.g.reflectWalls = static_cast<uint8_t>(c.reflect);
    // The ship is kept far below, because a rebounded shot can hurt it.
    st.g.playerPos = {150, 380};
    st.Shot(5, c.at.x, c.at.y, c.angle);
    ShotStep(st.g, 5);
    EXPECT_EQ(st.g.shotState[5], c.stateAfter) << c.at.x << "," << c.at.y << " reflect " << c.reflect;
    EXPECT_EQ(st.g.shotAngle[5], c.angleAfter);
    EXPECT_EQ(st.g.shotBounces[5], c.bouncesAfter);
  }
}

// The fifth rebound is still counted, but then the shot bursts although the walls reflect.
TEST(Shots, TheFifthReboundBursts) {
  PlayStageFixture st;
  st.Scrolling(500, 0.6f);
  st.g.reflectWalls = 1;
  st.Shot(0, 27, 200, -90, 4);
  ShotStep(st.g, 0);
  EXPECT_EQ(st.g.shotBounces[0], 5);
  EXPECT_EQ(st.g.shotState[0], 2);
}

// State 2 starts the burst and the slot is freed once the state passes 20: 2 + 19 = 21, or 2 + 2 x
// 10 = 22.
TEST(Shots, ABurstRunsToTwentyAndFreesTheSlot) {
  for (int fs : {1, 2}) {
    PlayStageFixture st(4, fs);
    st.g.shotState[0] = 2;
    int frames = 0;
    while (st.g.shotState[0] != 0 && frames < 100) {
      ShotStep(st.g, 0);
      ++frames;
    }
    EXPECT_EQ(frames, fs == 1 ? 19 : 10);
  }
}

// A shot above the top edge goes straight to state 0 without a burst, while one at y = 500 flies
// on.
TEST(Shots, LeaveAtTheTopAndSidesButNotAtTheBottom) {
  PlayStageFixture st;
  st.Scrolling(500, 0.6f);
  st.g.playerPos = {150, 100};
  st.Shot(0, 150, -6, 0);
  st.Shot(1, 150, 500, 180);
  ShotStep(st.g, 0);
  ShotStep(st.g, 1);
  EXPECT_EQ(st.g.shotState[0], 0);
  EXPECT_EQ(st.g.shotState[1], 1);
}

}  // namespace
