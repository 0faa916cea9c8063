// Hits, damage, scoring and lives.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

// Reach ends between 18.4 and 18.6 pixels, as it would for a distance rounded to whole pixels and
// compared with 18. Record 1 is used because a miss leaves lastHitEnemy at 0.
TEST(ShotHits, HitAnEnemyWithinEighteenPixels) {
  struct Case {
    float dx;
    bool hit;
  };
  const Case cases[] = {{0, true}, {18, true}, {18.4f, true}, {18.6f, false}, {25, false}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling();
    st.Place(1, 100, 200, 3);
    st.Shot(7, 100 + c.dx, 200);
    ShotHits(st.g, 7);
    EXPECT_EQ(st.g.enemyHp[1], c.hit ? 2 : 3) << c.dx;
    EXPECT_EQ(st.g.shotState[7], c.hit ? 2 : 1);
    EXPECT_EQ(st.g.lastHitEnemy, c.hit ? 1 : 0);
  }
}

// The search goes on after a hit: the shot is 5 pixels from records 0 and 2, both lose a point,
// and lastHitEnemy keeps the later one.
TEST(ShotHits, OneShotHurtsEveryEnemyWithinReach) {
  PlayStageFixture st(5);
  st.Scrolling();
  st.Place(0, 100, 200, 2);
  st.Place(2, 110, 200, 2);
  st.Place(4, 100, 200, 2);  // the boss record is never hit here
  st.g.bossPos = {150, -300};
  st.Shot(0, 105, 200);
  ShotHits(st.g, 0);
  EXPECT_EQ(st.g.enemyHp[0], 1);
  EXPECT_EQ(st.g.enemyHp[2], 1);
  EXPECT_EQ(st.g.enemyHp[4], 2);
  EXPECT_EQ(st.g.lastHitEnemy, 2);
}

// The shot sits exactly on the enemy, so the band alone decides; its limits -10 and 410 count as
// inside.
TEST(ShotHits, OnlyEnemiesOnTheScreenBandAreHit) {
  struct Case {
    float y;
    bool hit;
  };
  const Case cases[] = {{-10, true}, {-10.5f, false}, {410, true}, {410.5f, false}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling();
    st.g.bossPos = {0, -500};
    st.Place(1, 100, c.y, 3);
    st.Shot(0, 100, c.y);
    ShotHits(st.g, 0);
    EXPECT_EQ(st.g.enemyHp[1] == 2, c.hit) << c.y;
  }
}

// Pattern 99 marks a barrier, which is hit through a wide flat area instead of the 18 pixel reach:
// 120 pixels to either side absorb and 126 do not, 24 vertically absorbs and 25 does not.
TEST(ShotHits, ABarrierAbsorbsShotsAlongItsLineAndIsNeverHurt) {
  struct Case {
    Point shot;
    bool absorbed;
  };
  const Case cases[] = {
      {{30, 210}, true}, {{270, 176}, true}, {{24, 200}, false}, {{150, 225}, false}, {{276, 200}, false}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling();
    st.Place(1, 150, 200, 5, 99);
    st.Shot(0, c.shot.x, c.shot.y);
    ShotHits(st.g, 0);
    EXPECT_EQ(st.g.shotState[0], c.absorbed ? 2 : 1) << c.shot.x << "," << c.shot.y;
    EXPECT_EQ(st.g.enemyHp[1], 5);
  }
}

// The shot is 13 pixels from the guard and 8 from the enemy, yet the nearer enemy is spared,
// because a shot taken by the guard or boss goes no further.
TEST(ShotHits, TheGuardOrBossTakesTheShotFirst) {
  PlayStageFixture st;
  st.Scrolling();
  st.g.bossPos = {150, 75};
  st.Place(1, 150, 80, 3);
  st.Shot(0, 150, 88);
  ShotHits(st.g, 0);
  EXPECT_EQ(st.g.bossHp, 9);
  EXPECT_EQ(st.g.enemyHp[1], 3);
  EXPECT_EQ(st.g.shotState[0], 2);
  // Once it is down the position is harmless.
  st.g.bossHp = 0;
  st.g.bossDefeated = 5;
  st.Shot(1, 150, 88);
  ShotHits(st.g, 1);
  EXPECT_EQ(st.g.enemyHp[1], 2);
}

// A rebounded shot costs 75 shield and its slot goes straight to 0 without a burst. A direct shot,
// or either kind of invulnerability, leaves it flying in state 1.
TEST(ShotHits, OnlyAReboundedShotHurtsTheShip) {
  struct Case {
    int bounces;
    int invulnerable;
    bool devInvulnerable;
    int shieldAfter;
    int stateAfter;
  };
  const Case cases[] = {{0, 0, false, 1000, 1}, {1, 0, false, 925, 0}, {3, 1, false, 1000, 1}, {2, 0, true, 1000, 1}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling();
    TheDevHooks().shipInvulnerable = c.devInvulnerable;
    st.g.invulnerable = static_cast<uint8_t>(c.invulnerable);
    st.g.playerPos = {150, 300};
    st.Shot(0, 150, 313, 180, c.bounces);
    ShotHits(st.g, 0);
    EXPECT_EQ(st.g.shield, c.shieldAfter) << c.bounces << " " << c.invulnerable << " " << c.devInvulnerable;
    EXPECT_EQ(st.g.shotState[0], c.stateAfter);
    // The hook lives outside the fixture and the last case sets it, so without this reset later
    // tests could run with an invulnerable ship.
    TheDevHooks().shipInvulnerable = false;
  }
}

// Charge grows by four times the strength for a shot and three times for the fan wave: 7 adds 28
// or 21 to the fixture's 200. In the last case 1500 + 1020 would be 2520 and stops at 2000.
TEST(Scoring, DestroyingAnEnemyScoresItsStrengthAndChargesTheFanWave) {
  struct Case {
    KilledBy by;
    int strength;
    int charge;
  };
  const Case cases[] = {{KilledBy::Shot, 7, 200 + 28},
                        {KilledBy::FanWave, 7, 200 + 21},
                        {KilledBy::Shot, 255, 200 + 1020},
                        {KilledBy::Shot, 255, 2000}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.g.score = 1000;
    if (c.charge == 2000) st.g.fanCharge = 1500;
    st.Place(1, 100, 100, c.strength);
    DestroyEnemy(st.g, 1, c.by);
    EXPECT_EQ(st.g.enemyBlast[1], 1);
    EXPECT_EQ(st.g.score, 1000 + c.strength);
    EXPECT_EQ(st.g.stageKillPoints, c.strength);
    EXPECT_EQ(st.g.fanCharge, c.charge);
  }
}

// The pattern tells where the partner sits: 26 and 28 mean the next record, 27 and 29 the previous
// one, so a pair must occupy adjacent records.
TEST(Scoring, LinkedTurretsGoDownTogetherWithoutPointsForThePartner) {
  struct Case {
    int pattern;
    int partner;
  };
  const Case cases[] = {{26, 2}, {28, 2}, {27, 0}, {29, 0}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Place(0, 100, 100, 4);
    st.Place(1, 120, 100, 3, c.pattern);
    st.Place(2, 140, 100, 5);
    DestroyEnemy(st.g, 1, KilledBy::Shot);
    EXPECT_EQ(st.g.enemyHp[c.partner], 0) << c.pattern;
    EXPECT_EQ(st.g.enemyBlast[c.partner], 1);
    // 2 - partner is the neighbour on the other side, which keeps its 4 or 5 hit points.
    EXPECT_EQ(st.g.enemyHp[2 - c.partner], 2 - c.partner == 0 ? 4 : 5);
    EXPECT_EQ(st.g.score, 3);
  }
}

// 32700 + 255 would pass the largest signed 16-bit value, so the counter stops there while the
// score takes the full 255.
TEST(Scoring, TheStageKillPointsStopAtTheirLimit) {
  PlayStageFixture st;
  st.g.stageKillPoints = 32700;
  st.g.score = 5;
  AddPoints(st.g, 255);
  EXPECT_EQ(st.g.stageKillPoints, 32767);
  EXPECT_EQ(st.g.score, 260);
}

TEST(Ramming, CostsShieldAndEnergyAndOneHitPointWithoutPoints) {
  PlayStageFixture st;
  st.Scrolling();
  st.g.playerPos = {150, 300};
  st.g.energy = 250;
  st.Place(1, 150, 280, 1);
  RamShip(st.g, 1);
  EXPECT_EQ(st.g.shield, 900);
  EXPECT_EQ(st.g.energy, 200);
  EXPECT_EQ(st.g.enemyHp[1], 0);
  EXPECT_EQ(st.g.enemyBlast[1], 1);
  EXPECT_EQ(st.g.score, 0);
  EXPECT_EQ(st.g.lastHitEnemy, 1);
  // The spark lies halfway, in whole pixels.
  EXPECT_EQ(st.g.sparkTimer[0], 1);
  EXPECT_EQ(st.g.sparkPos[0].x, 150);
  EXPECT_EQ(st.g.sparkPos[0].y, 290);
}

// Contact ends between 21 and 22 pixels. The later rows stay at 10, so the record, the flag or the
// empty shield alone causes the refusal.
TEST(Ramming, NeedsContactAVulnerableShipAndALiveRegularEnemy) {
  struct Case {
    float dy;
    int record;
    int invulnerable;
    int shield;
    bool rams;
  };
  const Case cases[] = {{21, 1, 0, 1000, true},
                        {22, 1, 0, 1000, false},
                        {10, 3, 0, 1000, false},
                        {10, 1, 1, 1000, false},
                        {10, 1, 0, 0, false}};
  for (const Case& c : cases) {
    PlayStageFixture st;
    st.Scrolling();
    st.g.playerPos = {150, 300};
    st.g.invulnerable = static_cast<uint8_t>(c.invulnerable);
    st.g.shield = static_cast<int16_t>(c.shield);
    st.Place(c.record, 150, 300 - c.dy, 2);
    RamShip(st.g, c.record);
    EXPECT_EQ(st.g.enemyHp[c.record] == 1, c.rams) << c.dy << " " << c.record;
  }
}

// At frame step 2 one call deals 4 damage to 3 hit points, and the result stops at 0. The charge
// gains 3 x 3 = 9, the fan wave's rate.
TEST(FanWaveHits, HurtsEnemiesInsideTheRingAndScoresTheirDestruction) {
  PlayStageFixture st(4, 2);
  st.Scrolling();
  st.g.fanPhase = 40;  // ring from 50 to 100 pixels
  st.g.fanOrigin = {150, 300};
  st.Place(1, 150, 220, 3);  // 80 up: inside
  st.Place(2, 150, 260, 3);  // 40 up: inside the hole
  FanWaveOnRecord(st.g, 1);
  FanWaveOnRecord(st.g, 2);
  EXPECT_EQ(st.g.enemyHp[1], 0);  // 2 per step
  EXPECT_EQ(st.g.enemyBlast[1], 1);
  EXPECT_EQ(st.g.enemyHp[2], 3);
  EXPECT_EQ(st.g.score, 3);
  EXPECT_EQ(st.g.fanCharge, 200 + 9);
}

// The guard is 75 pixels from the origin, inside the ring, but record 1 does not pass the damage
// on; otherwise a sweep over the records would hurt it once for each.
TEST(FanWaveHits, HurtsTheGuardOrBossThroughTheFirstAndLastRecords) {
  PlayStageFixture st(4, 1);
  st.g.scrollY = 0;
  st.g.fanPhase = 40;
  st.g.fanOrigin = {150, 150};
  st.g.bossPos = {150, 75};
  st.g.bossHp = 2;
  FanWaveOnRecord(st.g, 1);
  EXPECT_EQ(st.g.bossHp, 2);
  FanWaveOnRecord(st.g, 0);
  EXPECT_EQ(st.g.bossHp, 0);
  EXPECT_EQ(st.g.gateOpen, 1);  // the guard is down
}

// The boss pays its maximum of 40 hit points, and live enemies on or above the screen add 3 + 4.
// The barrier and the enemy below explode too, without points.
TEST(BossDefeat, TheBossTakesTheRemainingEnemiesWithIt) {
  PlayStageFixture st(6);
  st.Scrolling(900, 0);
  st.g.bossTriggerY = 0;
  st.g.bossHp = 0;
  st.g.bossHpMax = 40;
  st.Place(0, 100, 100, 3);      // on screen: scores
  st.Place(1, 100, -500, 4);     // still waiting above: scores
  st.Place(2, 100, 200, 5, 99);  // a barrier: no points
  st.Place(3, 100, 400, 6);      // below the screen: no points
  st.Place(4, 100, 100, 7);
  st.g.enemyHp[4] = 0;  // destroyed already: untouched
  CheckBossDefeat(st.g);
  EXPECT_EQ(st.g.score, 40 + 3 + 4);
  EXPECT_EQ(st.g.stageKillPoints, 47);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(st.g.enemyHp[j], 0) << j;
    EXPECT_EQ(st.g.enemyBlast[j], 1) << j;
  }
  EXPECT_EQ(st.g.enemyBlast[4], 0);
  EXPECT_EQ(st.g.bossBlastStep, 1);
  EXPECT_EQ(st.g.crashTimer[0], 1);
  EXPECT_EQ(st.g.bossDefeated, 1);
  // It acts once.
  CheckBossDefeat(st.g);
  EXPECT_EQ(st.g.score, 47);
}

// The step climbs from 1 and wraps to 0 on reaching 100: 99 calls at one step per frame, 50 at
// two. Until then it is also the slot of the newest explosion.
TEST(BossDefeat, TheClosingExplosionsOpenTheGateAndStartTheWhiteOut) {
  for (int fs : {1, 2}) {
    PlayStageFixture st(4, fs);
    st.g.bossBlastStep = 1;
    int frames = 0;
    while (st.g.bossBlastStep != 0 && frames < 200) {
      BossBlastSequence(st.g);
      ++frames;
      if (st.g.bossBlastStep != 0) {
        EXPECT_EQ(st.g.crashTimer[st.g.bossBlastStep], 1);
        const Point& p = st.g.crashPos[st.g.bossBlastStep];
        EXPECT_TRUE(p.x >= 25 && p.x < 275 && p.y >= 0 && p.y < 75);
        EXPECT_EQ(p.x, static_cast<int>(p.x));
      }
    }
    EXPECT_EQ(frames, fs == 1 ? 99 : 50);
    EXPECT_EQ(st.g.gateOpen, 1);
    EXPECT_EQ(st.g.wipeStep, 1);
  }
}

// The first call takes the life and the energy, the next 20 move deathTimer from 1 to 21, and then
// invulnerable marks the replacement while it refills.
TEST(ShipLoss, TheShipExplodesAndAReplacementComesInWithShipsLeft) {
  PlayStageFixture st;
  st.g.lives = 3;
  st.g.shield = 0;
  st.g.energy = 300;
  ShipLossAndReplacement(st.g);
  EXPECT_EQ(st.g.deathTimer, 1);
  EXPECT_EQ(st.g.lives, 2);
  EXPECT_EQ(st.g.energy, 0);
  int frames = 0;
  while (st.g.invulnerable == 0 && frames < 100) {
    ShipLossAndReplacement(st.g);
    ++frames;
  }
  EXPECT_EQ(frames, 20);  // twenty steps of explosion
  EXPECT_EQ(st.g.deathTimer, 21);
  // The replacement refills in 50 steps and is ready at the first countdown end after that.
  int fullAt = -1;
  frames = 0;
  while (st.g.invulnerable == 1 && frames < 200) {
    ShipLossAndReplacement(st.g);
    ++frames;
    if (fullAt < 0 && st.g.shield == st.g.shieldMax) fullAt = frames;
  }
  ASSERT_GT(fullAt, 0);
  EXPECT_GE(fullAt, 50);
  EXPECT_LE(frames - fullAt, 10);
  EXPECT_EQ(st.g.deathTimer, 0);
  EXPECT_EQ(st.g.energy, st.g.energyMax);
  EXPECT_EQ(st.g.sparkTimer[0], 1);
  EXPECT_EQ(st.g.sparkNext, 1);
  EXPECT_EQ(st.g.lives, 2);
}

// The 100 calls go far beyond the 20 steps of the explosion; with no lives left the timer rests at
// 21 and no replacement arrives.
TEST(ShipLoss, TheLastShipStartsTheWhiteOutAndStays) {
  PlayStageFixture st;
  st.g.lives = 1;
  st.g.shield = 0;
  ShipLossAndReplacement(st.g);
  EXPECT_EQ(st.g.lives, 0);
  EXPECT_EQ(st.g.wipeStep, 1);
  for (int f = 0; f < 100; ++f) ShipLossAndReplacement(st.g);
  EXPECT_EQ(st.g.deathTimer, 21);
  EXPECT_EQ(st.g.invulnerable, 0);
}

TEST(ShipLoss, AReplacementShipCannotBeHurt) {
  PlayStageFixture st;
  st.Scrolling();
  st.g.invulnerable = 1;
  st.g.shield = 300;
  st.g.playerPos = {150, 300};
  st.Bullet(1, 0, 150, 300, 180);
  st.Place(1, 150, 100, 1, 3);
  BulletStep(st.g, 1);
  EXPECT_EQ(st.g.shield, 300);
}

// One call awards at most one ship and raises the threshold by 2000, so 4100 points take two calls
// to settle. At 255 lives the threshold still moves on.
TEST(ExtraShip, OneShipPerFrameAndTheLivesStopAt255) {
  PlayStageFixture st;
  st.g.lives = 3;
  st.g.score = 4100;
  CheckExtraShip(st.g);
  EXPECT_EQ(st.g.lives, 4);
  EXPECT_EQ(st.g.nextExtendScore, 4000);
  CheckExtraShip(st.g);
  EXPECT_EQ(st.g.lives, 5);
  EXPECT_EQ(st.g.nextExtendScore, 6000);
  CheckExtraShip(st.g);
  EXPECT_EQ(st.g.lives, 5);

  st.g.lives = 255;
  st.g.score = 7000;
  CheckExtraShip(st.g);
  EXPECT_EQ(st.g.lives, 255);
  EXPECT_EQ(st.g.nextExtendScore, 8000);
}

}  // namespace
