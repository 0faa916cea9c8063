// Boss pattern 101: the laser fans of the first phase, the escort exchange, the central laser
// and the alternating fans of the second, the wide steered laser and the volleys of the third.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boss_test_stage.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

// Each test writes hit points, timers and marks into the state of a BossStage, makes one or a few
// calls of Step and reads back lasers, bullets and enemy records. Hit points choose the phase: the
// cases use 120 and more for the first, 60 to 110 for the second and 59 and less for the third.
// Record 4 is the boss, records 2 and 3 its escorts. In the later phases bossWork[0] holds the
// progress mark and bossWork[1] the bullet cooldown, so a test of one weapon holds the others back
// with a high timer or cooldown. The last test plays the phases in order, each starting from what
// the one before it left.
constexpr int kPattern = 101;

// The braces in the case tables fill the fields in this order, so {150, 3, 100} is a beam at 150
// degrees, 3 wide, lasting 100.
struct Beam {
  float angle;
  float width;
  int duration;
};

// A slot counts as open while its timer is not zero. The beams come back in slot order, not in the
// order they were opened: a fan over slots 10, 11, 0 would be returned as 0, 10, 11.
std::vector<Beam> OpenBeams(const BossStage& st) {
  std::vector<Beam> out;
  for (int k = 0; k < kLaserSlots; ++k) {
    if (st.g.laserTimer[k] != 0) out.push_back({st.g.laserAngle[k], st.g.laserWidth[k], st.g.laserDuration[k]});
  }
  return out;
}

// With both escorts alive there is one beam of width 5. One loss adds two of width 3 at 30 degrees
// to either side, whichever escort it was, and two losses give four of width 2 at 20 and 40
// degrees instead.
TEST(Boss101, PhaseOneLaserFanGrowsWithTheEscortsLost) {
  const struct {
    bool firstGone;
    bool secondGone;
    std::vector<Beam> beams;
  } cases[] = {
      {false, false, {{180, 5, 100}}},
      {true, false, {{180, 5, 100}, {150, 3, 100}, {210, 3, 100}}},
      {false, true, {{180, 5, 100}, {150, 3, 100}, {210, 3, 100}}},
      {true, true, {{180, 5, 100}, {140, 2, 100}, {160, 2, 100}, {200, 2, 100}, {220, 2, 100}}},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 150);
    st.g.laserNext = 10;  // the fan wraps around the laser table
    if (c.firstGone) st.g.enemyHp[2] = 0;
    if (c.secondGone) st.g.enemyHp[3] = 0;
    st.Step();
    std::vector<Beam> seen;
    for (size_t i = 0; i < c.beams.size(); ++i) {
      // The five-beam fan fills slots 10, 11, 0, 1 and 2. Walking the slots this way keeps the
      // opening order of the table, centre beam first, which OpenBeams would lose at the wrap.
      const int k = static_cast<int>((10 + i) % kLaserSlots);
      EXPECT_EQ(st.g.laserOwner[k], 4);
      // Timer and duration are still equal because the call that opens a beam counts nothing off
      // it.
      EXPECT_EQ(st.g.laserTimer[k], st.g.laserDuration[k]);
      EXPECT_FLOAT_EQ(st.g.laserOrigin[k].x, 150);
      seen.push_back({st.g.laserAngle[k], st.g.laserWidth[k], st.g.laserDuration[k]});
    }
    // The count covers the whole laser table, so a beam opened outside the expected slots fails
    // here.
    ASSERT_EQ(OpenBeams(st).size(), c.beams.size());
    for (size_t i = 0; i < c.beams.size(); ++i) {
      EXPECT_FLOAT_EQ(seen[i].angle, c.beams[i].angle);
      EXPECT_FLOAT_EQ(seen[i].width, c.beams[i].width);
      EXPECT_EQ(seen[i].duration, c.beams[i].duration);
    }
    // Five beams from slot 10 give 15 % 12 = 3 as the next free slot.
    EXPECT_EQ(st.g.laserNext, (10 + c.beams.size()) % kLaserSlots);
    EXPECT_EQ(st.g.enemyFireTimer[4], 200);
  }
}

// The shots hang on the remainder of the fire timer. 190 is a multiple of 10 but not of 20, so it
// fires only with the ship high up, while 180 and 20 are multiples of both.
TEST(Boss101, PhaseOneSingleShotsOnTheBeatOfTheLaserCycle) {
  const struct {
    int hp;
    float shipY;
    int16_t timer;
    bool fires;
  } cases[] = {
      {130, 100, 190, true},                           // every 10 steps with the ship high up
      {130, 100, 195, false}, {130, 300, 190, false},  // every 20 with the ship low
      {130, 300, 180, true},  {140, 100, 190, false},  // none at 140 and above
      {120, 300, 20, true},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.playerPos = {250, c.shipY};
    st.g.enemyFireTimer[4] = c.timer;
    // 24 is the last of the 25 slots, so the one shot must bring bulletNext back to 0.
    st.g.bulletNext[4] = 24;  // these shots cycle through 25 slots
    st.Step();
    EXPECT_EQ(st.BossBullets(), c.fires ? 1 : 0) << "hp " << c.hp << " timer " << c.timer;
    if (!c.fires) continue;
    EXPECT_EQ(st.g.bulletNext[4], 0);
    // bulletAngle holds whole degrees, so the computed aim goes through num::StoreInteger before
    // it is compared.
    EXPECT_EQ(st.g.bulletAngle[4][24], num::StoreInteger(AngleTo(st.g.bossPos, st.g.playerPos)));
    EXPECT_FLOAT_EQ(st.g.bulletSpeed[4][24], 2.5f);
  }
}

// 139 is just under the limit for single shots. Since 200 divides by 10 and by 20, the ship's
// height makes no difference here.
TEST(Boss101, TheLaserFanAndAShotComeTogetherBelowOneHundredForty) {
  BossStage st(kPattern, 139);
  st.Step();  // timer 0: the fan opens and the new wait of 200 is on the beat
  EXPECT_EQ(st.OpenLasers(), 1);
  EXPECT_EQ(st.BossBullets(), 1);
}

// Phase two without fans in the way: the bullet cooldown is held high.
BossStage PhaseTwo(int hp) {
  BossStage st(kPattern, hp);
  st.g.bossWork[1] = 1000;
  // A fire timer other than 0 keeps the central laser closed, so only the escort logic is left to
  // act.
  st.g.enemyFireTimer[4] = 300;
  for (int j = 2; j <= 3; ++j) {
    st.g.enemyHpMax[j] = 30;
    st.g.enemyHp[j] = 30;
    st.g.enemyPos[j] = {100.0f + 100 * (j - 2), 75};
  }
  return st;
}

// Mark 0 means the old escort is still to be destroyed. The living escort brings its 30 points and
// starts exploding at 1, while the one already shot down brings none and goes straight to 20, a
// finished explosion. Mark 1 then keeps the second call from scoring again.
TEST(Boss101, PhaseTwoDestroysTheOldEscortOnce) {
  BossStage st = PhaseTwo(110);
  st.g.enemyHp[3] = 0;  // already shot down
  st.g.score = 1000;
  st.Step();
  EXPECT_EQ(st.g.score, 1030);
  EXPECT_EQ(st.g.enemyBlast[2], 1);
  EXPECT_EQ(st.g.enemyBlast[3], 20);
  EXPECT_EQ(st.g.enemyHp[2], 0);
  EXPECT_EQ(st.g.bossWork[0], 1);
  st.g.enemyBlast[2] = 7;  // still exploding
  st.Step();
  EXPECT_EQ(st.g.score, 1030);
  EXPECT_EQ(st.g.enemyHp[2], 0);
  EXPECT_EQ(st.g.enemyPattern[2], 0) << "no new escort before the explosion is over";
}

// The check must accept values past 20: an explosion that starts at 1 and runs by twos goes from
// 19 to 21 and never equals 20.
TEST(Boss101, PhaseTwoBringsInTheNewEscortOnceBothExplosionsAreOver) {
  // 20 ends an explosion at one step per frame, 21 at two steps per frame.
  for (uint8_t rest : {20, 21}) {
    BossStage st = PhaseTwo(110);
    // Mark 1 says the old pair is destroyed and its replacement is awaited.
    st.g.bossWork[0] = 1;
    st.g.enemyHp[2] = st.g.enemyHp[3] = 0;
    st.g.enemyBlast[2] = rest;
    st.g.enemyBlast[3] = 20;
    st.Step();
    for (int i = 0; i <= 1; ++i) {
      const int j = 2 + i;
      EXPECT_EQ(st.g.enemyPattern[j], 12) << "rest " << int(rest);
      EXPECT_EQ(st.g.enemyHp[j], 80);
      EXPECT_EQ(st.g.enemyHpMax[j], 80);
      EXPECT_EQ(st.g.enemyBlast[j], 0);
      // The pair starts at x 75 and 225, high above its fighting height, and mark 2 begins the
      // descent.
      EXPECT_FLOAT_EQ(st.g.enemyPos[j].x, 75.0f + 150 * i);
      EXPECT_FLOAT_EQ(st.g.enemyPos[j].y, -150);
    }
    EXPECT_EQ(st.g.bossWork[0], 2);
  }
}

// An escort moves as long as its y is not beyond 75: 72, 73.5, 75, and once more to 76.5, where it
// stays. The turn to aimed lasers waits for the boss to fall to 90 hit points and raises the mark
// to 3.
TEST(Boss101, TheNewEscortComesDownAndTurnsToAimedLasersAtNinety) {
  BossStage st = PhaseTwo(100);
  st.g.bossWork[0] = 2;
  st.g.frameStep = 2;  // the descent is 1.5 per call whatever the frame step
  for (int j = 2; j <= 3; ++j) {
    st.g.enemyPattern[j] = 12;
    st.g.enemyPos[j].y = 72;
  }
  st.Step();
  EXPECT_FLOAT_EQ(st.g.enemyPos[2].y, 73.5f);
  st.Step();
  st.Step();
  EXPECT_FLOAT_EQ(st.g.enemyPos[2].y, 76.5f);
  EXPECT_EQ(st.g.enemyPattern[2], 12) << "above 90 hit points the escort keeps its downward laser";
  st.g.bossHp = 90;
  st.Step();
  EXPECT_EQ(st.g.enemyPattern[2], 11);
  EXPECT_EQ(st.g.enemyPattern[3], 11);
  EXPECT_EQ(st.g.bossWork[0], 3);
  EXPECT_FLOAT_EQ(st.g.enemyPos[2].y, 76.5f);
}

// A ship left of 75 is aimed at, while 75 itself still counts as the middle and gets the beam
// straight down at 180.
TEST(Boss101, PhaseTwoCentralLaserAimsOnlyAtAShipAtTheSides) {
  const struct {
    float shipX;
    bool aimed;
  } cases[] = {{60, true}, {74.9f, true}, {75, false}, {150, false}, {226, true}};
  for (const auto& c : cases) {
    BossStage st(kPattern, 100);
    // Mark 10 lies beyond the escort exchange, and the cooldown of 1000 keeps the fans out of the
    // call.
    st.g.bossWork[0] = 10;
    st.g.bossWork[1] = 1000;
    st.g.playerPos.x = c.shipX;
    st.Step();
    ASSERT_EQ(st.OpenLasers(), 1) << "escorts alive: no escort lasers";
    const float want = c.aimed ? AngleTo(st.g.bossPos, st.g.playerPos) : 180.0f;
    EXPECT_FLOAT_EQ(st.g.laserAngle[0], want) << "ship x " << c.shipX;
    EXPECT_EQ(st.g.laserDuration[0], 160);
    EXPECT_FLOAT_EQ(st.g.laserWidth[0], 5);
    EXPECT_EQ(st.g.enemyFireTimer[4], 400);
  }
}

// Mark 10 fires the six-fan and leaves 5; marks 3 and 5 fire the five-fan and leave 10, so the two
// take turns. The headings of the six-fan fall into the gaps of the other, 142 and 157 around 150.
// Only the five-fan answers to the alert: its cooldown drops from 50 to 10 and the laser timer
// loses 40, so 301 at two steps per frame ends at 260.
TEST(Boss101, PhaseTwoFansAlternate) {
  const struct {
    int16_t mark;
    int alert;
    int step;
    int16_t timer;
    int n;
    std::vector<int> headings;
    int16_t nextMark;
    int16_t cooldown;
    int16_t newTimer;
  } cases[] = {
      {5, 0, 1, 301, 5, {150, 165, 180, 195, 210}, 10, 50, 301},
      {3, 0, 2, 301, 5, {150, 165, 180, 195, 210}, 10, 50, 300},  // rounded down to whole frames
      {5, 1, 2, 301, 5, {150, 165, 180, 195, 210}, 10, 10, 260},  // the alert brings the laser closer
      {10, 0, 2, 301, 6, {142, 157, 172, 187, 202, 217}, 5, 50, 300},
      {10, 1, 1, 301, 6, {142, 157, 172, 187, 202, 217}, 5, 50, 301},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 100);
    st.g.bossWork[0] = c.mark;
    st.g.bossWork[1] = 0;
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.enemyFireTimer[4] = c.timer;
    st.g.enemyHpMax[2] = st.g.enemyHpMax[3] = 30;
    // At 200 the escorts are already past the end of their descent.
    st.g.enemyPos[2].y = st.g.enemyPos[3].y = 200;  // the escort in place
    st.Step();
    EXPECT_EQ(st.BossBullets(), c.n) << "mark " << c.mark;
    EXPECT_EQ(st.Headings(0, c.n, 50), c.headings) << "mark " << c.mark;
    for (float v : st.Speeds(0, c.n, 50)) EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_EQ(st.g.bossWork[0], c.nextMark);
    EXPECT_EQ(st.g.bossWork[1], c.cooldown);
    EXPECT_EQ(st.g.enemyFireTimer[4], c.newTimer) << "mark " << c.mark << " alert " << c.alert;
  }
}

// The cooldown need not hit 0 exactly. From 3 it goes to 1 and holds the fan back, and the next
// step of 2 takes it below zero, which fires.
TEST(Boss101, PhaseTwoCooldownRunsByTheFrameStep) {
  BossStage st(kPattern, 100);
  st.g.bossWork[0] = 10;
  st.g.bossWork[1] = 3;
  st.g.frameStep = 2;
  st.g.enemyFireTimer[4] = 300;
  st.Step();
  EXPECT_EQ(st.g.bossWork[1], 1);
  EXPECT_EQ(st.BossBullets(), 0);
  st.Step();
  EXPECT_EQ(st.BossBullets(), 6);
}

// Marks 6 and 7 belong to the third phase itself and leave the escorts alone. The other marks
// tried, 0, 5 and 10, first destroy the escort and then fire the heavy arc in the same call.
TEST(Boss101, PhaseThreeBeginsByTheMarkLeftFromPhaseTwo) {
  const struct {
    int16_t mark;
    bool destroys;
    int firstVolley;
  } cases[] = {
      {10, true, 6},                               // the heavy arc first
      {5, true, 6},  {0, true, 6}, {7, false, 2},  // the twin stream first
      {6, false, 6},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 59);
    st.g.bossWork[0] = c.mark;
    st.g.bossWork[1] = 0;
    st.g.enemyFireTimer[4] = 100;
    st.g.enemyHpMax[2] = 40;
    st.Step();
    EXPECT_EQ(st.g.enemyHp[2] == 0, c.destroys) << "mark " << c.mark;
    EXPECT_EQ(st.BossBullets(), c.firstVolley) << "mark " << c.mark;
    EXPECT_EQ(st.g.bossWork[1], 59) << "the pause equals the hit points";
  }
}

TEST(Boss101, PhaseThreeHeavyArc) {
  BossStage st(kPattern, 45);
  st.g.bossWork[0] = 6;
  st.g.enemyFireTimer[4] = 100;
  st.Step();
  EXPECT_EQ(st.Headings(0, 6, 50), (std::vector<int>{172, 175, 178, 181, 184, 187}));
  const std::vector<float> speeds = st.Speeds(0, 6, 50);
  // Each bullet loses a twelfth of its distance from the middle of the arc, counted in bullets:
  // the outer ones are 2.5 places away, the inner ones 0.5. The middle therefore runs ahead.
  const double want[] = {2.5 - 2.5 / 12, 2.5 - 1.5 / 12, 2.5 - 0.5 / 12,
                         2.5 - 0.5 / 12, 2.5 - 1.5 / 12, 2.5 - 2.5 / 12};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(speeds[i], static_cast<float>(want[i]));
  EXPECT_EQ(st.Kinds(0, 6, 50), (std::vector<int>(6, 1)));
  EXPECT_EQ(st.g.bossWork[0], 7);
  EXPECT_EQ(st.g.bossWork[1], 50) << "never shorter than 50";
}

// One pair is fired above 40 hit points, two from 40 down to 21 and three at 20. The pause is
// raised to at least 50 before the alert takes 20 off, so 45 gives 50 - 20 = 30 and 55 gives 35.
TEST(Boss101, PhaseThreeTwinStreamGrowsAsTheBossWeakens) {
  const struct {
    int hp;
    int alert;
    int bullets;
    int16_t pause;
  } cases[] = {
      {59, 0, 2, 59}, {41, 0, 2, 50}, {40, 0, 4, 50}, {21, 0, 4, 50}, {20, 0, 6, 50}, {45, 1, 2, 30}, {55, 1, 2, 35},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.bossWork[0] = 7;
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.enemyFireTimer[4] = 100;
    st.Step();
    ASSERT_EQ(st.BossBullets(), c.bullets) << "hp " << c.hp;
    for (int i = 0; i < c.bullets; ++i) {
      // Straight down: the odd bullets 20 pixels to the left, the even ones to the right.
      EXPECT_NEAR(st.g.bulletPos[4][i].x, i % 2 ? 130 : 170, 1e-3) << "hp " << c.hp << " bullet " << i;
      EXPECT_NEAR(st.g.bulletPos[4][i].y, 75, 1e-3);
      // The integer division gives both bullets of a pair the same speed: 2.5 for bullets 0 and 1,
      // 2.7 for 2 and 3, 2.9 for 4 and 5.
      EXPECT_FLOAT_EQ(st.g.bulletSpeed[4][i], static_cast<float>(2.5 + 0.2 * (i / 2)));
      EXPECT_EQ(st.g.bulletAngle[4][i], 180);
      EXPECT_EQ(st.g.bulletKind[4][i], 0);
    }
    EXPECT_EQ(st.g.bulletNext[4], c.bullets);
    EXPECT_EQ(st.g.bossWork[0], 6);
    EXPECT_EQ(st.g.bossWork[1], c.pause) << "hp " << c.hp;
  }
}

// The position must be exactly 150; half a pixel off keeps the laser closed.
TEST(Boss101, PhaseThreeWideLaserOpensOnlyAtTheCentre) {
  const struct {
    float x;
    int alert;
    bool opens;
    int16_t wait;
  } cases[] = {
      {150, 0, true, 300},
      {150, 1, true, 250},
      {150.5f, 0, false, 0},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 50);
    st.g.bossWork[0] = 6;
    st.g.bossWork[1] = 40;
    st.g.bossPos.x = c.x;
    // Direction 0 would carry the boss from 150.5 to the centre within this call, as the sway test
    // shows.
    st.g.bossDirX = 1;
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.laserNext = 11;
    st.g.playerPos.x = 200;
    st.Step();
    EXPECT_EQ(st.OpenLasers(), c.opens ? 1 : 0) << "x " << c.x;
    if (!c.opens) continue;
    // The fans of the first phase take the slot laserNext names and then move on. This laser moves
    // on first, from 11 to 0, so laserNext goes on naming it for the steering.
    EXPECT_EQ(st.g.laserNext, 0) << "it takes the slot after laserNext and stays pointing at it";
    EXPECT_EQ(st.g.laserDuration[0], 140);
    EXPECT_EQ(st.g.laserTimer[0], 140);
    EXPECT_FLOAT_EQ(st.g.laserWidth[0], 30);
    // Opened at A, which the steering of the same call leaves as it is.
    EXPECT_FLOAT_EQ(st.g.laserAngle[0], AngleTo(st.g.bossPos, st.g.playerPos));
    EXPECT_EQ(st.g.enemyFireTimer[4], c.wait);
  }
}

// The beam turns 0.2 degrees per step towards the ship, from either side. The slot is never opened
// here, only given an angle, so the steering does not depend on the laser timer.
TEST(Boss101, PhaseThreeSteersTheLaserInSlotLaserNext) {
  const struct {
    float angle;
    int step;
    float want;
  } cases[] = {
      {170, 1, 170.2f},
      {170, 2, 170.4f},
      {190, 2, 189.6f},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 50);
    st.g.bossWork[0] = 6;
    st.g.bossWork[1] = 40;
    st.g.enemyFireTimer[4] = 100;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.laserNext = 4;
    st.g.laserAngle[4] = c.angle;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.laserAngle[4], c.want) << "from " << c.angle;
  }
}

// Direction 2 moves right and 0 left. From 59 hit points down the boss halts on reaching 150,
// while at 60 it still passes through.
TEST(Boss101, SwaysHalfAPixelPerStepAndStopsAtTheCentreWhenWeak) {
  const struct {
    int hp;
    float x;
    uint8_t dir;
    int step;
    float endX;
  } cases[] = {
      {130, 150, 2, 1, 150.5f}, {130, 150, 2, 2, 151}, {130, 150, 0, 2, 149},
      {59, 150.5f, 0, 1, 150},  {59, 150, 0, 1, 150},  {60, 150, 0, 1, 149.5f},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.bossPos.x = c.x;
    st.g.bossDirX = c.dir;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    // 99 is neither 0 nor a multiple of 10, so the first-phase cases open no laser and fire no
    // shot.
    st.g.enemyFireTimer[4] = 99;
    st.g.bossWork[0] = 6;
    st.g.bossWork[1] = 40;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.bossPos.x, c.endX) << "hp " << c.hp << " from " << c.x;
    // The case that stands still at the centre is left out of the record check.
    if (c.x != 150 || c.hp >= 60) {
      EXPECT_FLOAT_EQ(st.g.enemyPos[4].x, c.endX) << "the record follows the sway";
    }
  }
}

TEST(Boss101, EntryPlacesTheBossAndFiresNothing) {
  BossStage st(kPattern, 150);
  st.g.bossPos.y = 20;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossPos.y, 75);
  EXPECT_EQ(st.OpenLasers(), 0);
  // The timer stays at 0, so the arrival uses up none of the first fan's wait.
  EXPECT_EQ(st.g.enemyFireTimer[4], 0);
}

}  // namespace

namespace {

// Both escorts shot down in the first phase: the second phase brings the new pair in at once,
// and they come down with their downward lasers.
TEST(Boss101, AFightWhereTheNewEscortComesIn) {
  BossStage st(kPattern, 150);
  for (int j = 2; j <= 3; ++j) {
    st.g.enemyHp[j] = 0;
    st.g.enemyHpMax[j] = 30;
    st.g.enemyBlast[j] = 1;
    st.g.enemyPos[j] = {100.0f + 100 * (j - 2), 75};
  }
  // A fan lasts 100 and the next comes after 200, so these frames end inside the second fan. The
  // explosions are long over by then.
  for (int f = 0; f < 250; ++f) st.FightFrame();
  EXPECT_EQ(st.OpenLasers(), 5) << "the centre beam and four thin ones for the lost escort";
  st.g.bossHp = 110;
  st.g.score = 0;
  st.FightFrame();
  EXPECT_EQ(st.g.score, 0) << "nothing left to destroy";
  for (int j = 2; j <= 3; ++j) {
    EXPECT_EQ(st.g.enemyPattern[j], 12);
    EXPECT_EQ(st.g.enemyHp[j], 80);
  }
  // The escort beams open and close, so the test keeps the highest number seen in one frame,
  // leaving out those owned by the boss.
  int escortBeams = 0;
  for (int f = 0; f < 200; ++f) {
    st.FightFrame();
    int open = 0;
    for (int k = 0; k < kLaserSlots; ++k) open += st.g.laserTimer[k] != 0 && st.g.laserOwner[k] != 4;
    escortBeams = std::max(escortBeams, open);
  }
  // From -150 it takes 151 moves of 1.5 to reach 76.5, well within the 200 frames.
  for (int j = 2; j <= 3; ++j) EXPECT_FLOAT_EQ(st.g.enemyPos[j].y, 76.5f);
  EXPECT_EQ(escortBeams, 2) << "one downward laser each once they are on the screen";
  EXPECT_GT(st.BossBullets(), 0);
  // The last phase: the escort falls again and the boss stops at the centre.
  st.g.bossHp = 50;
  st.g.score = 0;
  st.FightFrame();
  // Two escorts of 80 hit points each.
  EXPECT_EQ(st.g.score, 160);
  // The limit of 400 frames ends the loop even if the boss misses the centre; the assertion after
  // it then fails.
  for (int f = 0; f < 400 && st.g.bossPos.x != 150; ++f) st.FightFrame();
  ASSERT_FLOAT_EQ(st.g.bossPos.x, 150);
  // These frames outlast the longest wait of 400 that the central laser can leave on the fire
  // timer, so the wide laser gets its turn.
  for (int f = 0; f < 450; ++f) st.FightFrame();
  EXPECT_FLOAT_EQ(st.g.bossPos.x, 150);
  bool wide = false;
  for (int k = 0; k < kLaserSlots; ++k) wide = wide || (st.g.laserTimer[k] != 0 && st.g.laserWidth[k] == 30);
  EXPECT_TRUE(wide);
}

}  // namespace
