// Boss pattern 103: the arrival mark, the beam pair of phase 1 and the escorts' fans, the
// escort exchanges and spread volleys of phase 2, the downward fans, stream and turrets of
// phase 3, and the aimed volleys and tracked laser pairs of phase 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "boss_test_stage.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

// The tests set up one moment of the fight in st.g, call Step and compare the state. Hit points
// choose the phase: the cases use 160 and more for the first, 120 to 149 for the second, 50 to 99
// for the third and 49 and less for the fourth. bossWork changes its meaning with the phase: [0]
// is first a laser slot, then a count of lost escorts and their progress, then the third phase's
// entry stage and at last a running counter, while [1] is a countdown and later the slot of a
// tracked laser pair. A test must therefore seed both with values that fit its phase. The last
// test runs all four phases in order.
constexpr int kPattern = 103;
constexpr int E1 = 2;  // the escorts of a five-record stage
constexpr int E2 = 3;

// This reads both positions at the moment of the call, so after Step it gives the aim from where
// the boss then stands.
float Aim(const BossStage& st) { return AngleTo(st.g.bossPos, st.g.playerPos); }

// The arrival puts 1024 in the duration of the next slot but leaves its timer at 0, so nothing
// opens. The 1024 in the fire timer is what the first call of phase 1 starts from.
TEST(Boss103, ArrivalOnlyPlacesTheBossAndMarksTheNextLaserSlot) {
  BossStage st(kPattern, 200);
  st.g.bossPos = {180, 30};
  st.g.laserNext = 5;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossPos.x, 150);
  EXPECT_FLOAT_EQ(st.g.bossPos.y, 75);
  EXPECT_EQ(st.g.laserDuration[5], 1024);
  EXPECT_EQ(st.g.laserTimer[5], 0) << "the slot is not opened";
  EXPECT_EQ(st.g.laserNext, 5);
  EXPECT_EQ(st.g.enemyFireTimer[4], 1024);
  EXPECT_FLOAT_EQ(st.g.enemyPos[4].y, 75);
  EXPECT_EQ(st.OpenLasers(), 0);
}

TEST(Boss103, PhaseOneOpensItsBeamPairOnTheFirstCall) {
  BossStage st(kPattern, 200);
  st.g.enemyFireTimer[4] = 1024;
  // The two beams take slots 11 and 0, and laserNext ends at (11 + 2) % 12 = 1.
  st.g.laserNext = 11;  // the pair wraps around the table
  st.g.playerPos.x = 250;
  st.Step();
  const float a = Aim(st);
  EXPECT_EQ(st.g.bossWork[0], 11) << "the slot of the first beam";
  for (int k : {11, 0}) {
    EXPECT_EQ(st.g.laserDuration[k], 1024);
    EXPECT_EQ(st.g.laserTimer[k], 1024);
    EXPECT_FLOAT_EQ(st.g.laserWidth[k], 5);
    EXPECT_EQ(st.g.laserOwner[k], 4);
  }
  // The beams open 10 degrees to either side of the aim, with the ship in the gap between them.
  EXPECT_FLOAT_EQ(st.g.laserAngle[11], a - 10);
  EXPECT_FLOAT_EQ(st.g.laserAngle[0], a + 10);
  EXPECT_EQ(st.g.laserNext, 1);
  // The change from 1024 to 10 ends the opening; later calls only turn the pair.
  EXPECT_EQ(st.g.enemyFireTimer[4], 10);
  EXPECT_EQ(st.BossBullets(), 0);
}

// With the ship outside the pair both beams turn after it by 0.5, the first one times the frame
// step: 170 and 190 become 169 and 189.5 at two steps. With the ship between them they turn by
// only 0.1, towards the position where their middle is 180.
TEST(Boss103, PhaseOneBeamsFollowTheShip) {
  // The second beam's step is not scaled by the frame step, so at two steps per frame the gap
  // between the beams changes.
  const struct {
    float first;
    float second;
    float shipX;
    int step;
    float wantFirst;
    float wantSecond;
  } cases[] = {
      {170, 190, 300, 2, 169, 189.5f},  // ship right of both (A about 151 < first)
      {150, 170, 0, 2, 151, 170.5f},    // ship left of both (A about 209 > second)
      {150, 170, 0, 1, 150.5f, 170.5f},
      {200, 220, 0, 2, 199.8f, 219.9f},  // ship between: the pair drifts back towards 180
      {160, 180, 150, 2, 160.2f, 180.1f},
      {170, 190, 150, 1, 170, 190},  // centred on 180: at rest
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 200);
    st.g.enemyFireTimer[4] = 10;
    // bossWork[0] names the first beam; the second is in the slot after it.
    st.g.bossWork[0] = 3;
    st.g.laserAngle[3] = c.first;
    st.g.laserAngle[4] = c.second;
    st.g.playerPos.x = c.shipX;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.Step();
    EXPECT_NEAR(st.g.laserAngle[3], c.wantFirst, 1e-4) << "beams " << c.first << " ship x " << c.shipX;
    EXPECT_NEAR(st.g.laserAngle[4], c.wantSecond, 1e-4) << "beams " << c.first << " ship x " << c.shipX;
  }
}

// An escort changes between patterns 7 and 9 whenever its own fire timer is a multiple of 100, 0
// included. The second escort at 37 is the control: it must not switch along with the first.
TEST(Boss103, PhaseOneEscortsSwitchFansOnTheirHundredBeat) {
  const struct {
    uint8_t pattern;
    int16_t timer;
    uint8_t want;
  } cases[] = {
      {7, 100, 9}, {9, 100, 7}, {7, 0, 9}, {9, 200, 7}, {7, 99, 7}, {9, 50, 9},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 160);
    st.g.enemyFireTimer[4] = 5;
    st.g.enemyPattern[E1] = c.pattern;
    st.g.enemyFireTimer[E1] = c.timer;
    st.g.enemyPattern[E2] = 7;
    st.g.enemyFireTimer[E2] = 37;
    st.Step();
    EXPECT_EQ(st.g.enemyPattern[E1], c.want) << "pattern " << int(c.pattern) << " timer " << c.timer;
    EXPECT_EQ(st.g.enemyPattern[E2], 7);
  }
}

// A boss that has just left phase 1: beams in slots 6 and 7, escorts with fans.
BossStage AfterPhaseOne(int hp) {
  BossStage st(kPattern, hp);
  // The slot number here and the duration of 1024 in that slot together tell phase 2 that the beam
  // pair is still to be closed.
  st.g.bossWork[0] = 6;
  for (int k : {6, 7}) {
    st.g.laserDuration[k] = 1024;
    st.g.laserTimer[k] = 500;
    st.g.laserWidth[k] = 5;
  }
  for (int j : {E1, E2}) {
    st.g.enemyPattern[j] = 9;
    st.g.enemyHpMax[j] = 30;
    st.g.enemyHp[j] = 30;
    st.g.enemyPos[j] = {100.0f + 100 * (j - E1), 75};
  }
  // A running fire timer keeps the boss's volleys out of the tests that start here.
  st.g.enemyFireTimer[4] = 40;
  return st;
}

// The beams are not cleared but cut to a duration and timer of 1, so they run out by the normal
// count. The living escort gives 30 points and starts its explosion, while the lost one is set to
// 20, a finished one. The mark counts 15 for each lost escort, hence 30 for two.
TEST(Boss103, PhaseTwoEntryClosesTheBeamsAndDestroysTheEscorts) {
  BossStage st = AfterPhaseOne(149);
  st.g.enemyHp[E2] = 0;  // already shot down: no points, no second explosion
  st.g.score = 500;
  st.Step();
  EXPECT_EQ(st.g.score, 530);
  for (int k : {6, 7}) {
    EXPECT_EQ(st.g.laserDuration[k], 1);
    EXPECT_EQ(st.g.laserTimer[k], 1);
  }
  EXPECT_EQ(st.g.enemyBlast[E1], 1);
  EXPECT_EQ(st.g.enemyBlast[E2], 20);
  EXPECT_EQ(st.g.enemyHp[E1], 0);
  EXPECT_EQ(st.g.bossWork[0], 30) << "both escorts lost";
  EXPECT_EQ(st.g.bossWork[1], 69);
  // The entry does not run again.
  st.Step();
  EXPECT_EQ(st.g.score, 530);
  EXPECT_EQ(st.g.enemyBlast[E2], 20);
}

// The new pair waits until both explosions stand at 20 or more. Its arrival turns mark 30 into 1:
// no escort lost, stage 1.
TEST(Boss103, PhaseTwoEscortsReturnAsDoubleLaserTurrets) {
  for (uint8_t rest : {20, 21}) {  // 21: the explosion ended at two steps per frame
    BossStage st = AfterPhaseOne(130);
    st.g.bossWork[0] = 30;
    st.g.bossWork[1] = 50;
    // Mark 30 names slot 30 % 12 = 6, where AfterPhaseOne left 1024. A duration of 1 is what the
    // entry leaves there, so the entry counts as done.
    st.g.laserDuration[6] = 1;
    st.g.enemyHp[E1] = st.g.enemyHp[E2] = 0;
    st.g.enemyBlast[E1] = rest;
    st.g.enemyBlast[E2] = 20;
    st.Step();
    for (int j : {E1, E2}) {
      EXPECT_EQ(st.g.enemyPattern[j], 14) << "rest " << int(rest);
      EXPECT_EQ(st.g.enemyHp[j], 20);
      EXPECT_EQ(st.g.enemyHpMax[j], 20);
      EXPECT_EQ(st.g.enemyBlast[j], 0);
      EXPECT_FLOAT_EQ(st.g.enemyPos[j].y, -150);
    }
    EXPECT_EQ(st.g.bossWork[0], 1);
    // They come down 1.5 per call; when one is lost the other turns to single lasers.
    st.Step();
    EXPECT_FLOAT_EQ(st.g.enemyPos[E1].y, -148.5f);
    // At 80 the descent is over, so only the loss of an escort can change anything in the next
    // call.
    for (int j : {E1, E2}) st.g.enemyPos[j].y = 80;
    st.g.enemyHp[E2] = 0;
    st.Step();
    // Only the survivor changes its pattern. The mark becomes 15 + 1 = 16.
    EXPECT_EQ(st.g.enemyPattern[E1], 11);
    EXPECT_EQ(st.g.enemyPattern[E2], 14);
    EXPECT_EQ(st.g.bossWork[0], 16) << "one escort lost, stage 1";
  }
}

// The spread follows from the slot where the volley begins. Six bullets each over 36 slots make
// two rounds of three: wide, heavy and fast, then narrow. The narrow one is followed by the
// shorter wait of 45, the other two by 60.
TEST(Boss103, PhaseTwoVolleysCycleThroughThreeSpreads) {
  BossStage st(kPattern, 120);
  st.g.bossWork[0] = 1;  // escorts back, none lost
  st.g.bossWork[1] = 500;
  st.g.enemyPattern[E1] = st.g.enemyPattern[E2] = 14;
  st.g.enemyPos[E1].y = st.g.enemyPos[E2].y = 200;
  const struct {
    int slot;
    std::vector<int> headings;
    float speed;
    int kind;
    int wait;
  } volleys[] = {
      {0, {155, 165, 175, 185, 195, 205}, 2.5f, 0, 60},  {6, {169, 173, 178, 182, 187, 191}, 4.0f, 1, 60},
      {12, {176, 178, 179, 181, 182, 183}, 3.0f, 0, 45},  // the next volley is the wide one
      {18, {155, 165, 175, 185, 195, 205}, 2.5f, 0, 60}, {24, {169, 173, 178, 182, 187, 191}, 4.0f, 1, 60},
      {30, {176, 178, 179, 181, 182, 183}, 3.0f, 0, 45},
  };
  for (const auto& v : volleys) {
    // Step does not count the fire timer down, so each round sets it to 0 to have the next volley
    // at once.
    st.g.enemyFireTimer[4] = 0;
    ASSERT_EQ(st.g.bulletNext[4], v.slot);
    st.Step();
    EXPECT_EQ(st.Headings(v.slot, 6, 36), v.headings) << "slot " << v.slot;
    for (float s : st.Speeds(v.slot, 6, 36)) EXPECT_FLOAT_EQ(s, v.speed);
    EXPECT_EQ(st.Kinds(v.slot, 6, 36), std::vector<int>(6, v.kind));
    EXPECT_EQ(st.g.enemyFireTimer[4], v.wait) << "slot " << v.slot;
  }
  EXPECT_EQ(st.g.bulletNext[4], 0) << "slot 36 wraps to 0";
  // Slot 36 is the first one outside the ring, and a late wrap would fill it.
  EXPECT_EQ(st.g.bulletState[4][36], 0);
}

// The wait is 60 less 15 for each escort lost: mark 16 gives 45 and mark 31 gives 30. The alert
// adds 0.5 to the speed and leaves the wait alone.
TEST(Boss103, PhaseTwoVolleysQuickenForEachEscortLost) {
  const struct {
    int16_t mark;
    int alert;
    float speed;
    int wait;
  } cases[] = {
      {1, 0, 2.5f, 60},
      {16, 0, 2.5f, 45},
      {31, 0, 2.5f, 30},
      {31, 1, 3.0f, 30},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 120);
    st.g.bossWork[0] = c.mark;
    st.g.bossWork[1] = 500;
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.enemyPattern[E1] = st.g.enemyPattern[E2] = 14;
    st.g.enemyPos[E1].y = st.g.enemyPos[E2].y = 200;
    // The hit points have to agree with the mark, since the pattern counts lost escorts anew: in
    // the return test the mark went from 1 to 16 when one fell.
    if (c.mark >= 15) st.g.enemyHp[E1] = 0;
    if (c.mark >= 30) st.g.enemyHp[E2] = 0;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.bulletSpeed[4][0], c.speed);
    EXPECT_EQ(st.g.enemyFireTimer[4], c.wait) << "mark " << c.mark;
  }
}

TEST(Boss103, PhaseTwoAlertLaser) {
  BossStage st(kPattern, 120);
  st.g.specialAlert = 1;
  st.g.bossWork[0] = 1;
  // The countdown runs out in this call, which opens the laser and sets it to 100 again.
  st.g.bossWork[1] = 1;
  // With 30 left on the fire timer no volley is mixed in.
  st.g.enemyFireTimer[4] = 30;
  st.g.enemyPattern[E1] = st.g.enemyPattern[E2] = 14;
  st.g.enemyPos[E1].y = st.g.enemyPos[E2].y = 200;
  st.g.laserNext = 4;
  st.g.playerPos.x = 60;
  st.Step();
  EXPECT_EQ(st.g.laserDuration[4], 80);
  EXPECT_FLOAT_EQ(st.g.laserWidth[4], 6);
  EXPECT_FLOAT_EQ(st.g.laserAngle[4], Aim(st));
  EXPECT_EQ(st.g.bossWork[0], 2) << "(4 + 10) Mod 12 replaces the escort mark";
  EXPECT_EQ(st.g.bossWork[1], 100);
}

// The entry climbs by marks: 37 while the explosions run, 38 while the new turrets come down, 40
// once they are in place.
TEST(Boss103, PhaseThreeEntryAndTheStrongTurrets) {
  BossStage st(kPattern, 99);
  st.g.bossWork[0] = 31;
  st.g.bossWork[1] = 500;
  st.g.enemyFireTimer[4] = 80;
  st.g.enemyHpMax[E1] = st.g.enemyHpMax[E2] = 20;
  st.g.enemyHp[E2] = 0;
  st.g.enemyHp[E1] = 20;
  st.g.laserTimer[7] = st.g.laserTimer[8] = 40;  // named by 31 and 32 Mod 12
  st.g.score = 0;
  st.Step();
  // Only the living escort scores, and its 20 points match the old hit points, not the 200 its
  // maximum is raised to in the same call.
  EXPECT_EQ(st.g.score, 20);
  EXPECT_EQ(st.g.laserTimer[7], 1);
  EXPECT_EQ(st.g.laserTimer[8], 1);
  EXPECT_EQ(st.g.enemyBlast[E1], 1);
  // This explosion starts at 10, so even a lost escort delays the return a little, unlike the 20
  // used on entering phase 2.
  EXPECT_EQ(st.g.enemyBlast[E2], 10) << "a lost escort shows the end of an explosion";
  EXPECT_EQ(st.g.enemyHpMax[E1], 200);
  EXPECT_EQ(st.g.bossWork[0], 37);
  // Once both explosions are over the escorts return as single-laser turrets.
  st.g.enemyBlast[E1] = 20;
  st.g.enemyBlast[E2] = 20;
  st.g.enemyFireTimer[E1] = st.g.enemyFireTimer[E2] = 33;
  st.Step();
  for (int j : {E1, E2}) {
    EXPECT_EQ(st.g.enemyPattern[j], 11);
    EXPECT_EQ(st.g.enemyHp[j], 200);
    EXPECT_EQ(st.g.enemyFireTimer[j], 0);
    EXPECT_FLOAT_EQ(st.g.enemyPos[j].y, -150);
  }
  EXPECT_EQ(st.g.bossWork[0], 38);
  // One pixel short of the goal, the turrets must stop at exactly 75. In phase 2 they may go past
  // it.
  st.g.enemyPos[E1].y = st.g.enemyPos[E2].y = 74;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.enemyPos[E1].y, 75);
  EXPECT_FLOAT_EQ(st.g.enemyPos[E2].y, 75);
  EXPECT_EQ(st.g.bossWork[0], 40);
  st.Step();
  EXPECT_EQ(st.g.bossWork[0], 40);
  EXPECT_EQ(st.g.enemyHp[E1], 200) << "the entry does not run again";
}

// Phase 3 with its turrets in place.
BossStage PhaseThree(int hp) {
  BossStage st(kPattern, hp);
  // Mark 40 says the entry is finished, and the countdown of 500 keeps the aimed stream away, so a
  // first call fires just the fan.
  st.g.bossWork[0] = 40;
  st.g.bossWork[1] = 500;
  for (int j : {E1, E2}) {
    st.g.enemyHpMax[j] = 200;
    st.g.enemyPattern[j] = 11;
    st.g.enemyPos[j].y = 75;
  }
  return st;
}

// The first fan has six groups of four, 30 degrees apart from 105 to 255; the second has five
// groups from 120 to 240, filling the gaps. Within a group the headings turn by 3 degrees, upwards
// in the first fan and downwards in the second, the speed rises by 0.4, and the leading bullet is
// of kind 1. Together they use 24 + 20 = 44 slots.
TEST(Boss103, PhaseThreeFansAlternateAndOpenALaserPair) {
  BossStage st = PhaseThree(75);  // h = 1
  st.g.laserNext = 2;
  st.Step();
  ASSERT_EQ(st.BossBullets(), 24);
  EXPECT_EQ(st.Headings(0, 8, 44), (std::vector<int>{105, 108, 111, 114, 135, 138, 141, 144}));
  EXPECT_EQ(st.Headings(20, 4, 44), (std::vector<int>{255, 258, 261, 264}));
  EXPECT_EQ(st.Speeds(0, 4, 44), (std::vector<float>{3.0f, 3.4f, 3.8f, 4.2f}));
  EXPECT_EQ(st.Kinds(0, 8, 44), (std::vector<int>{1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(st.g.enemyFireTimer[4], 70);
  EXPECT_EQ(st.OpenLasers(), 2);
  EXPECT_EQ(st.g.laserDuration[2], 50);
  // The lasers stand 10 degrees to either side of straight down, with the ship below the boss.
  EXPECT_NEAR(st.g.laserAngle[2], 170, 1e-3);
  EXPECT_NEAR(st.g.laserAngle[3], 190, 1e-3);
  // The second fan, turned the other way, and no lasers with it.
  st.ClearBullets();
  st.g.enemyFireTimer[4] = 0;
  st.Step();
  ASSERT_EQ(st.BossBullets(), 20);
  EXPECT_EQ(st.Headings(24, 8, 44), (std::vector<int>{120, 117, 114, 111, 150, 147, 144, 141}));
  EXPECT_EQ(st.g.bulletNext[4], 0) << "the fans share 44 slots";
  // These are still the two lasers of the first fan.
  EXPECT_EQ(st.OpenLasers(), 2);
}

// Fewer hit points make the fans faster, wider in the group and more frequent: from 99 to 69 the
// base speed goes from 2.0 to 3.5, the turn from 1 to 4 degrees and the wait from 90 to 60. Below
// that nothing changes further. The alert raises the speed step within a group from 0.4 to 0.5 and
// takes 10 off the wait at 75.
TEST(Boss103, PhaseThreeFanSpeedsAndWaitsByHitPoints) {
  const struct {
    int hp;
    int alert;
    std::vector<float> speeds;
    int turn;
    int wait;
  } cases[] = {
      {99, 0, {2.0f, 2.4f, 2.8f, 3.2f}, 1, 90},  // h = 3
      {75, 1, {3.0f, 3.5f, 4.0f, 4.5f}, 3, 60},
      {69, 0, {3.5f, 3.9f, 4.3f, 4.7f}, 4, 60},  // h = 0
      {50, 0, {3.5f, 3.9f, 4.3f, 4.7f}, 4, 60},
  };
  for (const auto& c : cases) {
    BossStage st = PhaseThree(c.hp);
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.Step();
    const std::vector<float> speeds = st.Speeds(0, 4, 44);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(speeds[i], c.speeds[i], 1e-5) << "hp " << c.hp;
    EXPECT_EQ(st.g.bulletAngle[4][1] - st.g.bulletAngle[4][0], c.turn) << "hp " << c.hp;
    EXPECT_EQ(st.g.enemyFireTimer[4], c.wait) << "hp " << c.hp;
  }
}

// The five bullets share one heading and differ in speed, from 5.0 to 6.6 without the alert, so
// they draw apart in a line towards the ship. They sit in slots 44 to 48, past the ring of the
// fans, and for that reason bulletNext must stay at 20.
TEST(Boss103, PhaseThreeAimedStreamUsesItsOwnSlots) {
  for (int alert : {0, 1}) {
    BossStage st = PhaseThree(80);
    st.g.specialAlert = static_cast<uint8_t>(alert);
    st.g.bossWork[1] = 1;
    st.g.enemyFireTimer[4] = 30;
    st.g.bulletNext[4] = 20;
    st.g.playerPos.x = 250;
    st.Step();
    ASSERT_EQ(st.BossBullets(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(st.g.bulletState[4][44 + i], 1);
      EXPECT_FLOAT_EQ(st.g.bulletSpeed[4][44 + i], static_cast<float>(5.0 + 0.4 * i + 0.3 * alert));
      EXPECT_EQ(st.g.bulletAngle[4][44 + i], num::StoreInteger(Aim(st)));
      EXPECT_FLOAT_EQ(st.g.bulletPos[4][44 + i].y, 80);
    }
    EXPECT_EQ(st.g.bulletNext[4], 20);
    // The countdown starts again at 90, or at 60 under the alert.
    EXPECT_EQ(st.g.bossWork[1], 90 - 30 * alert);
  }
}

// Slot 0 begins a spread, slot 6 a stream of one heading with rising speeds, slots 12 and 18 a
// heavy arc. The arc has four bullets at 42 and 49 hit points, eight at 25 and twelve at 9, the
// last two under the alert. The waits in the table are 20, or 50 for an arc, plus a fifth of the
// hit points rounded up: 42 adds 9 and gives 29 or 59, and 9 adds 2 and gives 52.
TEST(Boss103, PhaseFourAimedVolleys) {
  const struct {
    int slot;
    int hp;
    int alert;
    std::vector<int> headings;
    std::vector<float> speeds;
    int kind;
    int wait;
  } cases[] = {
      {0, 42, 0, {155, 165, 175, 185, 195, 205}, {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f}, 0, 29},
      {6, 42, 0, {180, 180, 180, 180, 180, 180}, {2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f}, 0, 29},
      {12,
       42,
       0,
       {177, 179, 181, 183},
       {float(2.5 - 1.5 / 12), float(2.5 - 0.5 / 12), float(2.5 - 0.5 / 12), float(2.5 - 1.5 / 12)},
       1,
       59},
      {18,
       49,
       0,
       {177, 179, 181, 183},
       {float(2.5 - 1.5 / 12), float(2.5 - 0.5 / 12), float(2.5 - 0.5 / 12), float(2.5 - 1.5 / 12)},
       1,
       60},
      {12,
       25,
       1,
       {173, 175, 177, 179, 181, 183, 185, 187},
       {float(2.5 - 3.5 / 12), float(2.5 - 2.5 / 12), float(2.5 - 1.5 / 12), float(2.5 - 0.5 / 12),
        float(2.5 - 0.5 / 12), float(2.5 - 1.5 / 12), float(2.5 - 2.5 / 12), float(2.5 - 3.5 / 12)},
       1,
       55},
      {12,
       9,
       1,
       {169, 171, 173, 175, 177, 179, 181, 183, 185, 187, 189, 191},
       {float(2.5 - 5.5 / 12), float(2.5 - 4.5 / 12), float(2.5 - 3.5 / 12), float(2.5 - 2.5 / 12),
        float(2.5 - 1.5 / 12), float(2.5 - 0.5 / 12), float(2.5 - 0.5 / 12), float(2.5 - 1.5 / 12),
        float(2.5 - 2.5 / 12), float(2.5 - 3.5 / 12), float(2.5 - 4.5 / 12), float(2.5 - 5.5 / 12)},
       1,
       52},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, c.hp);
    st.g.bossDirX = 1;
    st.g.bossWork[0] = 10;
    // 255 stands for no tracked pair, so no laser is turned while the volleys are checked.
    st.g.bossWork[1] = 255;
    st.g.specialAlert = static_cast<uint8_t>(c.alert);
    st.g.bulletNext[4] = static_cast<uint8_t>(c.slot);
    st.Step();
    const int n = static_cast<int>(c.headings.size());
    ASSERT_EQ(st.BossBullets(), n) << "slot " << c.slot << " hp " << c.hp;
    EXPECT_EQ(st.Headings(c.slot, n, 48), c.headings) << "slot " << c.slot << " hp " << c.hp;
    const std::vector<float> speeds = st.Speeds(c.slot, n, 48);
    for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(speeds[i], c.speeds[i]) << "slot " << c.slot << " bullet " << i;
    EXPECT_EQ(st.Kinds(c.slot, n, 48), std::vector<int>(n, c.kind));
    EXPECT_EQ(st.g.enemyFireTimer[4], c.wait) << "slot " << c.slot << " hp " << c.hp;
    // The switch of the escorts to pattern 13 does not wait for a mark or a timer; the first call
    // in this phase makes it.
    EXPECT_EQ(st.g.enemyPattern[E1], 13);
    EXPECT_EQ(st.g.enemyPattern[E2], 13);
  }
}

TEST(Boss103, PhaseFourVolleysWrapAtFortyEight) {
  BossStage st(kPattern, 40);
  st.g.bossWork[1] = 255;
  st.g.bulletNext[4] = 44;  // an arc (t = 3) of four from slot 44
  st.Step();
  EXPECT_EQ(st.g.bulletNext[4], 0);
  // 44 + 4 reaches 48 exactly. Slot 48, which the stream of phase 3 does use, must stay empty
  // here.
  EXPECT_EQ(st.g.bulletState[4][48], 0);
}

// bossWork[0] goes up by one per call. At 50 the tracking ends and bossWork[1] becomes 255; at
// 150, or at 100 under the alert, the counter returns to 0 and a new pair opens in the next two
// slots.
TEST(Boss103, PhaseFourOpensATrackedPairEveryHundredFiftyCalls) {
  for (int alert : {0, 1}) {
    BossStage st(kPattern, 30);
    st.g.specialAlert = static_cast<uint8_t>(alert);
    st.g.bossWork[0] = 37;  // as phase 3 leaves it
    // This is what the countdown of phase 3 may leave behind. It is too high to name a laser slot.
    st.g.bossWork[1] = 90;
    // 1000 is more than the calls made below, so no volley falls due.
    st.g.enemyFireTimer[4] = 1000;
    st.g.laserNext = 9;
    int calls = 0;
    while (st.g.bossWork[0] != 50) {
      st.Step();
      ++calls;
    }
    // From 37 to 50 at one per call.
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(st.g.bossWork[1], 255) << "no tracking";
    EXPECT_EQ(st.OpenLasers(), 0);
    const int rest = 100 - 50 * alert;
    for (int i = 0; i < rest; ++i) st.Step();
    EXPECT_EQ(st.g.bossWork[0], 0) << "alert " << alert;
    // bossWork[1] now names the first laser of the new pair, the slot laserNext stood at.
    EXPECT_EQ(st.g.bossWork[1], 9);
    EXPECT_EQ(st.OpenLasers(), 2);
    EXPECT_EQ(st.g.laserDuration[9], 50);
    EXPECT_EQ(st.g.laserDuration[10], 50);
  }
}

// The middle of the pair, first + 10, is compared with the aim, and both lasers turn the same way.
// The first moves 0.1 per step and the second 0.1 per call, so two steps turn 175 and 195 into
// 174.8 and 194.9.
TEST(Boss103, PhaseFourDriftTurnsTheTrackedPair) {
  const struct {
    float first;
    float shipX;
    int step;
    float wantFirst;
    float wantSecond;
  } cases[] = {
      {175, 150, 2, 174.8f, 194.9f},  // first + 10 above A: both turn down the scale
      {160, 150, 1, 160.1f, 180.1f},
      {120, 300, 2, 120.2f, 140.1f},
  };
  for (const auto& c : cases) {
    BossStage st(kPattern, 30);
    st.g.bossDirX = 1;
    st.g.bossWork[0] = 10;
    st.g.bossWork[1] = 11;  // the pair sits in slots 11 and 0
    st.g.enemyFireTimer[4] = 20;
    st.g.laserAngle[11] = c.first;
    st.g.laserAngle[0] = c.first + 20;
    st.g.playerPos.x = c.shipX;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.Step();
    EXPECT_NEAR(st.g.laserAngle[11], c.wantFirst, 1e-4) << "from " << c.first;
    EXPECT_NEAR(st.g.laserAngle[0], c.wantSecond, 1e-4) << "from " << c.first;
  }
}

// Moving left from 101 at two steps per frame, the boss reaches the edge at 100 in one call. There
// the direction turns to 2, and the record takes the new position.
TEST(Boss103, PhaseFourDriftsAndCarriesItsRecord) {
  BossStage st(kPattern, 30);
  st.g.bossDirX = 0;
  st.g.bossPos.x = 101;
  st.g.frameStep = 2;
  st.g.enemyFireTimer[4] = 20;
  st.g.bossWork[1] = 255;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossPos.x, 100);
  EXPECT_EQ(st.g.bossDirX, 2);
  EXPECT_FLOAT_EQ(st.g.enemyPos[4].x, 100);
}

TEST(Boss103, AValueLeftByAnotherBossNamesNoLaserSlot) {
  // A negative bossWork(1) (boss 105 keeps headings there) must not be taken for a slot.
  BossStage st(kPattern, 30);
  st.g.bossWork[0] = 10;
  st.g.bossWork[1] = -45;
  st.g.enemyFireTimer[4] = 20;
  // The drift test shows that a tracked pair at 120 is turned, so an unchanged 120 in each slot
  // means that none was picked.
  for (auto& a : st.g.laserAngle) a = 120;
  st.Step();
  for (float a : st.g.laserAngle) EXPECT_FLOAT_EQ(a, 120);
}

// Even at 0 hit points the record is brought to the boss's place. The escort pattern must stay 0,
// since phase 4 would have set it to 13.
TEST(Boss103, DestroyedBossFiresNothing) {
  BossStage st(kPattern, 0);
  st.g.bossPos.x = 120;
  st.g.enemyPos[4].x = 0;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.enemyPos[4].x, 120);
  EXPECT_EQ(st.BossBullets(), 0);
  EXPECT_EQ(st.OpenLasers(), 0);
  EXPECT_EQ(st.g.enemyPattern[E1], 0);
}

}  // namespace

namespace {

// Owner 4 is the boss, and the escorts own their lasers under their own record numbers, 2 and 3. A
// slot counts only while its timer runs.
int LasersOwnedBy(const BossStage& st, int owner) {
  int n = 0;
  for (int k = 0; k < kLaserSlots; ++k) n += st.g.laserTimer[k] != 0 && st.g.laserOwner[k] == owner;
  return n;
}

// The whole fight frame by frame, the escorts moved by their own patterns: each phase change
// destroys the escorts and sends in the next ones.
TEST(Boss103, AFightThroughAllFourPhases) {
  BossStage st(kPattern, 200);
  st.g.enemyFireTimer[4] = 1024;  // as the stage loader leaves it
  for (int j : {E1, E2}) {
    st.g.enemyPattern[j] = 7;
    st.g.enemyHp[j] = st.g.enemyHpMax[j] = 30;
    st.g.enemyPos[j] = {100.0f + 100 * (j - E1), 75};
  }
  bool sawThreeFan = false;
  for (int f = 0; f < 400; ++f) {
    st.FightFrame();
    // Pattern 9 is looked for in each frame, because by the last one the escort may have switched
    // back to 7.
    sawThreeFan = sawThreeFan || st.g.enemyPattern[E1] == 9;
  }
  // The slot is remembered as long as bossWork[0] still means one; phase 2 uses the field for the
  // escort mark.
  const int beam = st.g.bossWork[0];
  EXPECT_EQ(LasersOwnedBy(st, 4), 2);
  EXPECT_EQ(st.g.laserDuration[beam], 1024);
  EXPECT_EQ(st.g.laserDuration[(beam + 1) % 12], 1024);
  EXPECT_TRUE(sawThreeFan);
  EXPECT_GT(st.FlyingBullets(E1), 0);
  EXPECT_EQ(st.BossBullets(), 0);

  // Phase 2: the beams close, the escorts fall and come back as double-laser turrets.
  st.g.bossHp = 140;
  st.g.score = 0;
  st.FightFrame();
  // Two escorts of 30 hit points each.
  EXPECT_EQ(st.g.score, 60);
  // The timers cut to 1 have run out within the same frame, so the pair is already gone.
  EXPECT_EQ(LasersOwnedBy(st, 4), 0);
  // The turret lasers come and go, so the highest number per escort is kept. Two at once shows the
  // double laser.
  int turretBeams[2] = {0, 0};
  for (int f = 0; f < 300; ++f) {
    st.FightFrame();
    for (int j : {E1, E2}) turretBeams[j - E1] = std::max(turretBeams[j - E1], LasersOwnedBy(st, j));
  }
  for (int j : {E1, E2}) {
    EXPECT_EQ(st.g.enemyPattern[j], 14);
    EXPECT_EQ(st.g.enemyHp[j], 20);
    EXPECT_GT(st.g.enemyPos[j].y, 75);
    EXPECT_EQ(turretBeams[j - E1], 2) << "record " << j;
  }
  EXPECT_EQ(st.g.bossWork[0], 1);
  EXPECT_GT(st.BossBullets(), 0);

  // Phase 3: they fall again and return as strong single-laser turrets.
  st.g.bossHp = 90;
  st.FightFrame();
  // The score was not reset: 60 from the first pair and 2 * 20 from the turrets of phase 2.
  EXPECT_EQ(st.g.score, 100);
  // These frames cover the explosions and the whole way down from -150, so the entry has reached
  // mark 40.
  for (int f = 0; f < 300; ++f) st.FightFrame();
  for (int j : {E1, E2}) {
    EXPECT_EQ(st.g.enemyPattern[j], 11);
    EXPECT_EQ(st.g.enemyHp[j], 200);
    EXPECT_FLOAT_EQ(st.g.enemyPos[j].y, 75);
  }
  EXPECT_EQ(st.g.bossWork[0], 40);

  // Phase 4: the turrets turn to double lasers, the boss drifts and opens tracked pairs.
  st.g.bossHp = 40;
  // The direction is set by hand so that the drift has a known start, to the right.
  st.g.bossDirX = 2;
  for (int f = 0; f < 110; ++f) st.FightFrame();  // 40 to 150, which wraps to 0
  EXPECT_EQ(st.g.enemyPattern[E1], 13);
  EXPECT_EQ(st.g.enemyPattern[E2], 13);
  EXPECT_EQ(st.g.bossWork[0], 0);
  // Any value below 12 is a real slot, so the pair just opened is being tracked; 255 would mean
  // none.
  EXPECT_LT(st.g.bossWork[1], 12);
  EXPECT_EQ(LasersOwnedBy(st, 4), 2);
  EXPECT_NE(st.g.bossPos.x, 150);
  EXPECT_EQ(st.g.enemyPos[4].x, st.g.bossPos.x);
}

}  // namespace
