// Boss pattern 106: the seven phases by hit points, the escort exchanges between them, the
// lasers with their durations, widths and steering, the volleys with their slot rings, and the
// remembered target and laser lead that carry from call to call.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boss_test_stage.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

constexpr int kPattern = 106;
constexpr int kBoss = 4;  // the default stage of five records
constexpr int kE0 = 2;    // escorts
constexpr int kE1 = 3;

struct Stage106 : BossStage {
  explicit Stage106(int hp) : BossStage(kPattern, hp) {
    for (int r : {kE0, kE1}) {
      g.enemyPos[r] = {100.0f + 100 * (r - kE0), 75};
      g.enemyHp[r] = 20;
      g.enemyHpMax[r] = 30;
    }
  }
  void Escorts(int pattern, int hp = 20, int blast = 0) {
    for (int r : {kE0, kE1}) {
      g.enemyPattern[r] = static_cast<uint8_t>(pattern);
      g.enemyHp[r] = static_cast<uint8_t>(hp);
      g.enemyBlast[r] = static_cast<uint8_t>(blast);
    }
  }
  int Aim() const { return num::StoreInteger(AngleTo(g.bossPos, g.playerPos)); }
  float AimF() const { return AngleTo(g.bossPos, g.playerPos); }
  int Newest() const { return (g.laserNext + 11) % 12; }
  int Lasers() const { return OpenLasers(); }
};

struct WantedLaser {
  int duration;
  float width;
  float heading;
};

void ExpectLaser(const Stage106& st, int k, const WantedLaser& want, const char* what) {
  EXPECT_EQ(st.g.laserDuration[k], want.duration) << what;
  EXPECT_EQ(st.g.laserTimer[k], want.duration) << what;
  EXPECT_FLOAT_EQ(st.g.laserWidth[k], want.width) << what;
  EXPECT_NEAR(st.g.laserAngle[k], want.heading, 1e-3) << what;
  EXPECT_EQ(st.g.laserOwner[k], kBoss) << what;
}

// ---- every call ----

TEST(Boss106, PhaseByHitPoints) {
  // Each phase's opening move on a fresh stage, fire timer 0: what it leaves behind.
  const struct {
    int hp;
    int escorts;
    int bullets;
    int lasers;
  } cases[] = {
      {300, 3, 5, 1},                     // 1: an aimed laser and the side stream from the centre
      {220, 3, 5, 1},  {219, 3, 15, 0},   // 2: destroys the escorts, holds the pair for 200; the count of 0
      {190, 3, 15, 0},                    //    lets a volley go along the newest beam
      {189, 24, 8, 0},                    // 3: destroys the escorts, bossWork(1) = 200 holds the lasers; the
      {150, 24, 8, 0},                    //    first volley of the turn
      {149, 3, 10, 0},                    // 4: a ring of ten
      {120, 3, 10, 0}, {119, 11, 12, 1},  // 5: laser, five aimed and a fan of seven
      {91, 11, 12, 1}, {90, 7, 5, 5},     // 6: five downward lasers, a fan of five
      {51, 7, 5, 5},   {50, 1, 15, 1},    // 7: the broad laser, fifteen bullets
      {1, 1, 15, 1},
  };
  for (const auto& c : cases) {
    Stage106 st(c.hp);
    st.Escorts(c.escorts);
    st.Step();
    EXPECT_EQ(st.BossBullets(), c.bullets) << "hp " << c.hp;
    EXPECT_EQ(st.Lasers(), c.lasers) << "hp " << c.hp;
  }
}

TEST(Boss106, NothingBeforeTheScrollPassesFourHundredOrOnceDestroyed) {
  for (int hp : {300, 100, 0}) {
    Stage106 st(hp);
    st.g.scrollY = hp == 0 ? 500 : 400;
    st.Escorts(11);
    st.Step();
    EXPECT_EQ(st.BossBullets(), 0) << "hp " << hp;
    EXPECT_EQ(st.Lasers(), 0) << "hp " << hp;
  }
}

TEST(Boss106, StandsAtTheMiddleAndSwaysBelowFifty) {
  const struct {
    int hp;
    float x;
    uint8_t dir;
    int step;
    float endX;
    uint8_t endDir;
  } cases[] = {
      {60, 120, 2, 1, 150, 2},  // 50 and more: held at x 150
      {50, 120, 2, 1, 150, 2}, {49, 120, 2, 1, 121, 2}, {49, 101, 0, 2, 100, 2}, {10, 199, 2, 2, 200, 0},
  };
  for (const auto& c : cases) {
    Stage106 st(c.hp);
    st.g.bossPos.x = c.x;
    st.g.bossDirX = c.dir;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.enemyFireTimer[kBoss] = 500;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.bossPos.x, c.endX) << "hp " << c.hp << " from " << c.x;
    EXPECT_EQ(st.g.bossDirX, c.endDir) << "hp " << c.hp << " from " << c.x;
    EXPECT_FLOAT_EQ(st.g.enemyPos[kBoss].x, st.g.bossPos.x) << "the record ends on the boss";
  }
}

TEST(Boss106, ArrivalResetsTheSlotAndFiresNothing) {
  Stage106 st(300);
  st.g.bossPos.y = 50;
  st.g.bulletNext[kBoss] = 17;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossPos.y, 75);
  EXPECT_FLOAT_EQ(st.g.enemyPos[kBoss].y, 75);
  EXPECT_EQ(st.g.bulletNext[kBoss], 0);
  EXPECT_EQ(st.BossBullets(), 0);
  EXPECT_EQ(st.Lasers(), 0);
}

// ---- phase 1 ----

TEST(Boss106, Phase1BurstsOfEightAimedLasers) {
  Stage106 st(250);
  st.g.bossWork[1] = 1000;  // no side streams in this test
  std::vector<int> calls;
  for (int call = 0; call < 200; ++call) {
    const int before = st.g.laserNext;
    st.Frame();
    if (st.g.laserNext != before) calls.push_back(call);
  }
  EXPECT_EQ(calls, (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 185, 190, 195}));
  EXPECT_EQ(st.g.bossWork[0], 3);
  ExpectLaser(st, 0, {80, 5.0f, st.AimF()}, "burst laser");
}

TEST(Boss106, Phase1SideStreamsFollowTheirSlots) {
  Stage106 st(250);
  st.g.bossPos.y = 60;
  st.Step();                          // arrival: slot 0
  st.g.enemyFireTimer[kBoss] = 1024;  // no lasers in this test
  std::vector<int> firsts, counts;
  for (int v = 0; v < 7; ++v) {
    st.g.bossWork[1] = 0;
    firsts.push_back(st.g.bulletNext[kBoss]);
    st.ClearBullets();
    st.Step();
    counts.push_back(st.BossBullets());
    EXPECT_EQ(st.g.bossWork[1], 30);
  }
  EXPECT_EQ(firsts, (std::vector<int>{0, 5, 15, 20, 30, 35, 0}));
  EXPECT_EQ(counts, (std::vector<int>{5, 10, 5, 10, 5, 10, 5}));
}

TEST(Boss106, Phase1SideStreamStartPointsAndSpeeds) {
  Stage106 st(250);
  st.g.enemyFireTimer[kBoss] = 1024;
  st.g.bulletNext[kBoss] = 5;
  st.Step();
  // The ship straight below: the sides are 20 pixels right (first five) and left (last five).
  for (int s = 5; s < 15; ++s) {
    const float x = s < 10 ? 170 : 130;
    EXPECT_NEAR(st.g.bulletPos[kBoss][s].x, x, 1e-3) << "slot " << s;
    EXPECT_NEAR(st.g.bulletPos[kBoss][s].y, 80, 1e-3) << "slot " << s;
  }
  EXPECT_EQ(st.Speeds(5, 10, 45), (std::vector<float>{4.0f, 4.2f, 4.4f, 4.6f, 4.8f, 4.0f, 4.2f, 4.4f, 4.6f, 4.8f}));
  EXPECT_EQ(st.Kinds(5, 10, 45), std::vector<int>(10, 1));
  EXPECT_EQ(st.Headings(5, 10, 45), std::vector<int>(10, 180));
  EXPECT_EQ(st.g.bulletNext[kBoss], 15);

  // The centre volley starts at the boss; the ring of 45 wraps from slot 44 to 0.
  Stage106 wrap(250);
  wrap.g.enemyFireTimer[kBoss] = 1024;
  wrap.g.bulletNext[kBoss] = 30;
  wrap.Step();
  EXPECT_FLOAT_EQ(wrap.g.bulletPos[kBoss][30].x, 150);
  EXPECT_FLOAT_EQ(wrap.g.bulletPos[kBoss][30].y, 80);
  wrap.g.bossWork[1] = 0;
  wrap.Step();
  EXPECT_EQ(wrap.g.bulletNext[kBoss], 0);
  EXPECT_EQ(wrap.g.bulletState[kBoss][45], 0);
}

// ---- phase 2 ----

TEST(Boss106, Phase2EscortExchange) {
  Stage106 st(210);
  st.Escorts(3, 20);
  st.g.enemyHp[kE0] = 0;  // one already shot down
  st.g.enemyBlast[kE0] = 20;
  st.g.score = 1000;
  st.Step();
  EXPECT_EQ(st.g.score, 1030) << "only the live escort scores";
  EXPECT_EQ(st.g.enemyBlast[kE1], 1);
  EXPECT_EQ(st.g.enemyBlast[kE0], 20);
  EXPECT_EQ(st.g.enemyHp[kE1], 0);
  EXPECT_EQ(st.g.enemyPattern[kE1], 3) << "not sent in while an explosion runs";
  EXPECT_EQ(st.g.enemyFireTimer[kBoss], 200);

  st.g.enemyBlast[kE1] = 7;  // the stage loop advanced it
  st.Step();
  EXPECT_EQ(st.g.score, 1030);
  for (int r : {kE0, kE1}) {
    EXPECT_EQ(st.g.enemyPattern[r], 24);
    EXPECT_EQ(st.g.enemyHp[r], 85);
    EXPECT_EQ(st.g.enemyHpMax[r], 85);
    EXPECT_EQ(st.g.enemyBlast[r], 0);
    EXPECT_FLOAT_EQ(st.g.enemyPos[r].y, -148.5f) << "sent in at -150, coming down";
  }
  for (int call = 0; call < 200; ++call) st.Step();
  EXPECT_FLOAT_EQ(st.g.enemyPos[kE0].y, 75);
  EXPECT_EQ(st.g.enemyHp[kE0], 85) << "the new escorts are left alone";
}

TEST(Boss106, EscortsComeDownToTheLine) {
  const struct {
    float y;
    int step;
    float endY;
  } cases[] = {
      {-150, 1, -148.5f}, {-150, 2, -147}, {74, 2, 77}, {77, 1, 75}, {75, 2, 75},
  };
  for (const auto& c : cases) {
    Stage106 st(200);
    st.Escorts(24);
    st.g.enemyFireTimer[kBoss] = 500;
    st.g.frameStep = static_cast<uint8_t>(c.step);
    st.g.enemyPos[kE0].y = c.y;
    st.Step();
    EXPECT_FLOAT_EQ(st.g.enemyPos[kE0].y, c.endY) << "from " << c.y;
  }
}

TEST(Boss106, Phase2LaserPairFollowsTheShip) {
  Stage106 st(200);
  st.Escorts(24);
  st.g.playerPos = {250, 350};
  const float a = st.AimF();
  st.g.laserNext = 11;
  st.Step();
  // Opened at A - 15 and A + 15; the ship sits on the pair's middle, so in this call it does
  // not turn.
  ExpectLaser(st, 11, {120, 2.0f, a - 15}, "first of the pair");
  ExpectLaser(st, 0, {120, 2.0f, a + 15}, "second of the pair");
  EXPECT_EQ(st.g.enemyFireTimer[kBoss], 200);
  EXPECT_EQ(st.g.bossWork[0], 0);
  EXPECT_EQ(st.g.bossWork[1], 30);

  // The ship moves left (heading grows): both beams turn a tenth of a degree per call.
  st.g.playerPos = {50, 350};
  for (int call = 0; call < 10; ++call) st.Step();
  EXPECT_NEAR(st.g.laserAngle[11], a - 15 + 1.0f, 1e-3);
  EXPECT_NEAR(st.g.laserAngle[0], a + 15 + 1.0f, 1e-3);
  st.g.frameStep = 2;  // still a tenth per call
  st.Step();
  EXPECT_NEAR(st.g.laserAngle[0], a + 15 + 1.1f, 1e-3);
  // Below 2 on the timer the pair stops turning.
  st.g.enemyFireTimer[kBoss] = 1;
  st.Step();
  EXPECT_NEAR(st.g.laserAngle[0], a + 15 + 1.1f, 1e-3);
}

TEST(Boss106, Phase2VolleysAlongThePairWithTheLeadOfItsLastTurn) {
  Stage106 st(200);
  st.Escorts(24);
  st.g.laserNext = 2;
  st.g.laserAngle[0] = 170;  // L0
  st.g.laserAngle[1] = 200;  // L1, the second of the pair: middle 185, ship at about 180
  st.g.enemyFireTimer[kBoss] = 150;
  st.g.bossWork[0] = 0;
  st.g.bossWork[1] = 1;
  st.Step();  // turns (lead -5) and fires three rows along the pair
  ASSERT_EQ(st.BossBullets(), 15);
  EXPECT_NEAR(st.g.laserAngle[1], 199.9f, 1e-3);
  // 199.9 - 25 - 5 = 169.9, 179.9, 189.9: rows of five speeds.
  EXPECT_EQ(st.Headings(0, 15, 50),
            (std::vector<int>{170, 170, 170, 170, 170, 180, 180, 180, 180, 180, 190, 190, 190, 190, 190}));
  EXPECT_EQ(st.Speeds(0, 5, 50), (std::vector<float>{5.0f, 5.2f, 5.4f, 5.6f, 5.8f}));
  EXPECT_EQ(st.Kinds(0, 15, 50), std::vector<int>(15, 0));
  EXPECT_EQ(st.g.bossWork[0], 1);
  EXPECT_EQ(st.g.bossWork[1], 15);

  // Next volley: no turn in this call (timer below 2), the lead of the last turn stays -5.
  st.ClearBullets();
  st.g.enemyFireTimer[kBoss] = 1;
  st.g.scratchPair[0] = 123;  // the stage loop's element does not disturb it
  st.g.bossWork[1] = 1;
  st.Step();
  ASSERT_EQ(st.BossBullets(), 10);
  // 199.9 - 20 - 5 = 174.9 and 184.9: two rows.
  EXPECT_EQ(st.Headings(15, 10, 50), (std::vector<int>{175, 175, 175, 175, 175, 185, 185, 185, 185, 185}));
  EXPECT_EQ(st.g.bossWork[0], 0);
  EXPECT_EQ(st.g.bossWork[1], 500) << "the timer is under 90: no more volleys until the next pair";
}

// ---- phase 3 ----

TEST(Boss106, Phase3EscortExchangeAndWideLaser) {
  Stage106 st(180);
  st.Escorts(24, 0, 20);
  st.g.enemyFireTimer[kBoss] = 500;
  st.Step();
  EXPECT_EQ(st.g.bossWork[1], 199);
  for (int r : {kE0, kE1}) {
    EXPECT_EQ(st.g.enemyPattern[r], 3);
    EXPECT_EQ(st.g.enemyHp[r], 120);
  }
  // The wide laser once the count has run out.
  st.g.bossWork[1] = 1;
  st.g.laserNext = 4;
  st.Step();
  ExpectLaser(st, 4, {120, 25.0f, st.AimF()}, "wide laser");
  EXPECT_EQ(st.g.bossWork[1], 200);
}

TEST(Boss106, Phase3SideLasersOpenThirtyFramesLaterUnlessTheWideOneIsSquare) {
  const struct {
    float shipX;
    int opened;
  } cases[] = {{200, 2}, {150, 0}};
  for (const auto& c : cases) {
    Stage106 st(170);
    st.Escorts(3);
    st.g.enemyFireTimer[kBoss] = 500;
    st.g.playerPos.x = c.shipX;
    st.g.bossWork[0] = 2;
    st.g.bossWork[1] = 1;
    st.Step();  // the wide laser
    const int before = st.Lasers();
    for (int call = 0; call < 30; ++call) st.Step();
    EXPECT_EQ(st.Lasers() - before, c.opened) << "ship x " << c.shipX;
    if (c.opened == 0) continue;
    // First right, then left; the side flips into bossWork(0) \ 4, the step stays.
    ExpectLaser(st, 1, {140, 6.0f, 90 + 0.7f}, "right side laser, swept once");
    ExpectLaser(st, 2, {140, 6.0f, 270 - 0.4f}, "left side laser, swept once");
    EXPECT_EQ(st.g.bossWork[0], 6);
    // Both swing down towards 180 at their own speeds, scaled by the frame step.
    st.g.frameStep = 2;
    st.Step();
    EXPECT_NEAR(st.g.laserAngle[1], 90 + 0.7f + 1.4f, 1e-3);
    EXPECT_NEAR(st.g.laserAngle[2], 270 - 0.4f - 0.8f, 1e-3);
  }
}

TEST(Boss106, Phase3NextSideLasersOpenTheOtherWayRound) {
  Stage106 st(170);
  st.Escorts(3);
  st.g.enemyFireTimer[kBoss] = 500;
  st.g.playerPos.x = 200;
  st.g.bossWork[0] = 4;  // side 1
  st.g.bossWork[1] = 171;
  st.g.laserAngle[11] = 170.4f;  // the newest beam is not square
  st.Step();
  ExpectLaser(st, 0, {140, 6.0f, 270 - 0.7f}, "left side laser first, swept once");
  ExpectLaser(st, 1, {140, 6.0f, 90 + 0.4f}, "right side laser second, swept once");
  EXPECT_EQ(st.g.bossWork[0], 0);
}

TEST(Boss106, Phase3VolleysInTurn) {
  const struct {
    int step;
    std::vector<int> headings;
    std::vector<float> speeds;
    std::vector<int> kinds;
  } cases[] = {
      {0, {120, 150, 180, 210, 240, 170, 180, 190}, {2.3f, 2.3f, 2.3f, 2.3f, 2.3f, 5, 5, 5}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {1, {86, 112, 140, 166, 194, 220, 248, 274}, std::vector<float>(8, 2.5f), std::vector<int>(8, 1)},
      {2,
       {112, 128, 142, 158, 172, 188, 202, 218, 232, 248, 165, 175, 185, 195},
       {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 5, 5, 5, 5},
       std::vector<int>(14, 0)},
      {3, {111, 134, 157, 180, 203, 226, 249}, std::vector<float>(7, 3.5f), std::vector<int>(7, 1)},
  };
  for (const auto& c : cases) {
    for (int side : {0, 1}) {
      Stage106 st(160);
      st.Escorts(3);
      st.g.bossWork[0] = static_cast<int16_t>(4 * side + c.step);
      st.g.bossWork[1] = 100;
      st.Step();
      const int n = static_cast<int>(c.headings.size());
      EXPECT_EQ(st.BossBullets(), n) << "step " << c.step;
      EXPECT_EQ(st.Headings(0, n, 50), c.headings) << "step " << c.step;
      EXPECT_EQ(st.Speeds(0, n, 50), c.speeds) << "step " << c.step;
      EXPECT_EQ(st.Kinds(0, n, 50), c.kinds) << "step " << c.step;
      EXPECT_EQ(st.g.bossWork[0], 4 * side + (c.step + 1) % 4) << "the step advances, the side stays";
      EXPECT_EQ(st.g.enemyFireTimer[kBoss], 30);
    }
  }
}

// ---- phase 4 ----

TEST(Boss106, Phase4EscortExchange) {
  Stage106 st(140);
  st.Escorts(3, 20);
  st.g.score = 0;
  st.g.enemyFireTimer[kBoss] = 500;
  st.Step();
  EXPECT_EQ(st.g.score, 60);
  st.Step();
  for (int r : {kE0, kE1}) {
    EXPECT_EQ(st.g.enemyPattern[r], 11);
    EXPECT_EQ(st.g.enemyHp[r], 120);
  }
  EXPECT_EQ(st.g.score, 60);
}

TEST(Boss106, Phase4RingsAndTheirWaits) {
  Stage106 st(130);
  st.Escorts(11);
  std::vector<int> counts, headings, waits;
  for (int v = 0; v < 6; ++v) {
    st.ClearBullets();
    const int first = st.g.bulletNext[kBoss];
    st.g.enemyFireTimer[kBoss] = 0;
    st.Step();
    counts.push_back(st.BossBullets());
    headings.push_back(st.g.bulletAngle[kBoss][first]);
    waits.push_back(st.g.enemyFireTimer[kBoss]);
    for (int i = 1; i < st.BossBullets(); ++i) {
      EXPECT_EQ(st.g.bulletAngle[kBoss][(first + i) % 50], headings.back()) << "a ring flies as a whole";
    }
  }
  EXPECT_EQ(counts, (std::vector<int>{10, 10, 20, 10, 10, 20}));
  EXPECT_EQ(headings, (std::vector<int>{160, 200, 180, 200, 160, 180}));
  EXPECT_EQ(waits, (std::vector<int>{10, 20, 60, 10, 20, 60}));
  EXPECT_EQ(st.g.bulletKind[kBoss][0], 1) << "ten-rings are heavy";
  EXPECT_FLOAT_EQ(st.g.bulletSpeed[kBoss][0], 4.0f);
}

TEST(Boss106, Phase4RingStartPoints) {
  Stage106 st(130);
  st.Escorts(11);
  st.g.bossWork[0] = 2;  // a twenty-ring
  st.Step();
  for (int i = 0; i < 20; ++i) {
    const double t = 18 * i * 0.017453292519943278;
    EXPECT_NEAR(st.g.bulletPos[kBoss][i].x, 150 + 40 * std::cos(t), 1e-3) << i;
    EXPECT_NEAR(st.g.bulletPos[kBoss][i].y, 80 + 40 * std::sin(t), 1e-3) << i;
  }
  EXPECT_FLOAT_EQ(st.g.bulletSpeed[kBoss][0], 5.0f);
  EXPECT_EQ(st.g.bulletKind[kBoss][0], 0);
  // A count of 6 or 7 left by phase 3 fires a ten-ring straight at the ship.
  Stage106 left(130);
  left.Escorts(11);
  left.g.bossWork[0] = 7;
  left.Step();
  EXPECT_EQ(left.BossBullets(), 10);
  EXPECT_NEAR(left.g.bulletPos[kBoss][0].x, 170, 1e-3);
  EXPECT_EQ(left.g.bulletAngle[kBoss][0], 180);
  EXPECT_EQ(left.g.bossWork[0], 2);
  EXPECT_EQ(left.g.enemyFireTimer[kBoss], 20);
}

// ---- phase 5 ----

TEST(Boss106, Phase5EntryDestroysTheEscortsOnce) {
  Stage106 st(110);
  st.Escorts(11, 20);
  st.g.score = 0;
  st.g.enemyFireTimer[kBoss] = 500;
  st.Step();
  for (int r : {kE0, kE1}) {
    EXPECT_EQ(st.g.enemyPattern[r], 7);
    EXPECT_EQ(st.g.enemyHp[r], 0);
    EXPECT_EQ(st.g.enemyBlast[r], 1);
  }
  EXPECT_EQ(st.g.score, 60);
  st.g.enemyBlast[kE0] = 9;
  st.Step();
  EXPECT_EQ(st.g.enemyBlast[kE0], 9) << "the explosion is left to run";
  EXPECT_EQ(st.g.score, 60);
}

TEST(Boss106, Phase5AimedLaserEverySeventy) {
  Stage106 st(100);
  st.Escorts(7);
  st.g.enemyFireTimer[kBoss] = 1024;
  std::vector<int> calls;
  for (int call = 0; call < 150; ++call) {
    const int before = st.g.laserNext;
    st.Step();
    if (st.g.laserNext != before) calls.push_back(call);
  }
  EXPECT_EQ(calls, (std::vector<int>{0, 70, 140}));
  ExpectLaser(st, 0, {150, 4.0f, st.AimF()}, "phase 5 laser");
}

TEST(Boss106, Phase5VolleyCycleAimsAtTheRememberedPoint) {
  Stage106 st(100);
  st.Escorts(7);
  st.g.bossWork[1] = 1000;  // no lasers in this test
  st.g.bossWork[0] = 0;
  st.Step();
  // Five aimed, a new target, the fan of seven at it.
  ASSERT_EQ(st.BossBullets(), 12);
  EXPECT_EQ(st.Speeds(0, 5, 50), (std::vector<float>{5.0f, 5.4f, 5.8f, 6.2f, 6.6f}));
  EXPECT_EQ(st.Headings(5, 7, 50), (std::vector<int>{171, 174, 177, 180, 183, 186, 189}));
  EXPECT_EQ(st.Kinds(5, 7, 50), std::vector<int>(7, 0));
  EXPECT_EQ(st.g.bossWork[0], 7);
  EXPECT_EQ(st.g.enemyFireTimer[kBoss], 30);

  // At 7 a new target and a heavy pair; the pairs up to 13 keep aiming at that target.
  st.g.playerPos = {250, 350};
  const Point target = st.g.playerPos;
  std::vector<int> waits;
  for (int c = 7; c <= 13; ++c) {
    st.ClearBullets();
    const int first = st.g.bulletNext[kBoss];
    st.g.enemyFireTimer[kBoss] = 0;
    st.Step();
    st.g.playerPos = {50, 350};  // the ship moves away: the pairs do not follow
    const int aim = num::StoreInteger(AngleTo(st.g.bossPos, target));
    EXPECT_EQ(st.Headings(first, 2, 50), (std::vector<int>{aim + 10, aim - 10})) << "c " << c;
    EXPECT_EQ(st.Kinds(first, 2, 50), (std::vector<int>{1, 1}));
    EXPECT_FLOAT_EQ(st.g.bulletSpeed[kBoss][first], 3.0f);
    waits.push_back(st.g.enemyFireTimer[kBoss]);
  }
  EXPECT_EQ(waits, (std::vector<int>{3, 3, 3, 3, 3, 3, 30}));
  EXPECT_EQ(st.g.bossWork[0], 14);
  EXPECT_FLOAT_EQ(st.g.bossTarget.x, 250);
  // At 14 the five aimed bullets, a new target and the fan again.
  st.g.enemyFireTimer[kBoss] = 0;
  st.Step();
  EXPECT_FLOAT_EQ(st.g.bossTarget.x, 50);
  EXPECT_EQ(st.g.bossWork[0], 7);
}

// ---- phase 6 ----

TEST(Boss106, Phase6EntryAndLaserFans) {
  Stage106 st(80);
  st.Escorts(7, 0);
  st.g.bossWork[1] = 0;
  st.g.enemyFireTimer[kBoss] = 1024;
  st.Step();
  EXPECT_EQ(st.g.enemyPattern[kE0], 1);
  EXPECT_EQ(st.g.enemyPattern[kE1], 1);
  EXPECT_EQ(st.g.bossWork[0], 6);
  ASSERT_EQ(st.Lasers(), 5);
  const float five[] = {140, 160, 180, 200, 220};
  for (int k = 0; k < 5; ++k) ExpectLaser(st, k, {90, 3.0f, five[k]}, "five-laser fan");
  EXPECT_EQ(st.g.bossWork[1], 158) << "counts from 159";
  // The count runs down to 80, where the six-laser fan opens.
  std::vector<int> calls;
  for (int call = 1; call <= 200; ++call) {
    const int before = st.g.laserNext;
    st.Step();
    if (st.g.laserNext != before) calls.push_back(call);
  }
  EXPECT_EQ(calls, (std::vector<int>{79, 158}));
  const float six[] = {130, 150, 170, 190, 210, 230};
  for (int k = 0; k < 6; ++k) ExpectLaser(st, 5 + k, {90, 3.0f, six[k]}, "six-laser fan");
}

TEST(Boss106, Phase6FanCountHoldsAtEightyWithTheDoubleStep) {
  Stage106 st(80);
  st.Escorts(1);
  st.g.enemyFireTimer[kBoss] = 1024;
  st.g.frameStep = 2;
  st.g.bossWork[1] = 83;
  st.Step();
  EXPECT_EQ(st.g.bossWork[1], 81);
  st.Step();
  EXPECT_EQ(st.g.bossWork[1], 80);
  st.Step();
  EXPECT_EQ(st.Lasers(), 6);
  EXPECT_EQ(st.g.bossWork[1], 77);
}

TEST(Boss106, Phase6FansRiseInSpeedBetweenTriplets) {
  Stage106 st(70);
  st.Escorts(1);
  st.g.bossWork[1] = 1;
  st.g.bossWork[0] = 0;
  std::vector<float> fanSpeeds;
  std::vector<int> waits;
  for (int c = 0; c < 12; ++c) {
    st.ClearBullets();
    const int first = st.g.bulletNext[kBoss];
    st.g.enemyFireTimer[kBoss] = 0;
    st.g.bossWork[1] = 1;  // keep the laser fans out of the way
    st.Step();
    waits.push_back(st.g.enemyFireTimer[kBoss]);
    if (c % 2 == 0) {
      ASSERT_EQ(st.BossBullets(), 5);
      fanSpeeds.push_back(st.g.bulletSpeed[kBoss][first]);
      EXPECT_EQ(st.Headings(first, 5, 50), (std::vector<int>{150, 165, 180, 195, 210}));
    } else {
      ASSERT_EQ(st.BossBullets(), 3);
      EXPECT_EQ(st.Headings(first, 3, 50), (std::vector<int>{170, 180, 190}));
      EXPECT_EQ(st.Kinds(first, 3, 50), (std::vector<int>{1, 0, 1}));
      EXPECT_FLOAT_EQ(st.g.bulletSpeed[kBoss][first], 4.0f);
    }
  }
  EXPECT_EQ(fanSpeeds, (std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f}));
  EXPECT_EQ(waits, (std::vector<int>{25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 55}));
  EXPECT_EQ(st.g.bossWork[0], 0);
}

// ---- phase 7 ----

TEST(Boss106, Phase7BroadLaserThenNarrowOnes) {
  Stage106 st(40);
  st.Escorts(1, 0, 20);
  st.g.bossWork[0] = 9;
  st.g.enemyFireTimer[kBoss] = 1024;
  st.g.laserNext = 3;
  st.Step();
  EXPECT_EQ(st.g.enemyPattern[kE0], 5);
  EXPECT_EQ(st.g.enemyPattern[kE1], 5);
  EXPECT_EQ(st.g.bossWork[0], 0);
  ExpectLaser(st, 3, {300, 50.0f, 180}, "broad laser");
  st.g.frameStep = 2;  // the laser count is per call
  std::vector<int> calls;
  for (int call = 1; call <= 600; ++call) {
    const int before = st.g.laserNext;
    st.Step();
    if (st.g.laserNext != before) calls.push_back(call);
  }
  EXPECT_EQ(calls, (std::vector<int>{350, 560}));
  ExpectLaser(st, 4, {170, 5.0f, 180}, "narrow laser");
}

TEST(Boss106, Phase7VolleyCycle) {
  Stage106 st(30);
  st.Escorts(5);
  st.g.bossWork[0] = 0;
  st.g.bossWork[1] = 5000;
  std::vector<int> counts, waits;
  for (int c = 0; c < 20; ++c) {
    st.ClearBullets();
    const int first = st.g.bulletNext[kBoss];
    st.g.enemyFireTimer[kBoss] = 0;
    st.Step();
    counts.push_back(st.BossBullets());
    waits.push_back(st.g.enemyFireTimer[kBoss]);
    if (c == 0) {
      EXPECT_EQ(st.Headings(first, 15, 50),
                (std::vector<int>{170, 170, 170, 170, 170, 180, 180, 180, 180, 180, 190, 190, 190, 190, 190}));
      EXPECT_EQ(st.Speeds(first, 5, 50), (std::vector<float>{4.0f, 4.2f, 4.4f, 4.6f, 4.8f}));
      EXPECT_EQ(st.Kinds(first, 4, 50), (std::vector<int>{1, 0, 1, 0}));
    }
    if (c == 4) {
      EXPECT_EQ(st.g.bulletAngle[kBoss][first], 145);
      EXPECT_EQ(st.g.bulletAngle[kBoss][(first + 14) % 50], 215);
      EXPECT_EQ(st.Kinds(first, 15, 50), std::vector<int>(15, 1));
      EXPECT_EQ(st.Speeds(first, 2, 50), (std::vector<float>{2.0f, 2.5f}));
    }
    if (c == 5) {
      EXPECT_EQ(st.Speeds(first, 4, 50), (std::vector<float>{5.0f, 5.5f, 6.0f, 6.5f}));
    }
    if (c == 10) {
      EXPECT_EQ(st.Headings(first, 2, 50), (std::vector<int>{180 + 33, 180 - 33}));
      st.g.playerPos = {50, 350};  // the closing pairs keep to the remembered point
    }
    if (c == 19) {
      EXPECT_EQ(st.Headings(first, 2, 50), (std::vector<int>{186, 174}));
    }
  }
  EXPECT_EQ(counts, (std::vector<int>{15, 15, 15, 15, 15, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(waits, (std::vector<int>{30, 30, 30, 30, 45, 5, 5, 5, 5, 30, 3, 3, 3, 3, 3, 3, 3, 3, 3, 30}));
  EXPECT_EQ(st.g.bossWork[0], 0);
}

// ---- kept across stages ----

TEST(Boss106, WorkingValuesAreKeptFromTheLastFight) {
  // A phase-5 fight entered with the volley count 3 left in bossWork(0) fires its fan at the
  // target left in bossTarget, not at the ship.
  Stage106 st(100);
  st.Escorts(7);
  st.g.bossWork[0] = 3;
  st.g.bossWork[1] = 1000;
  st.g.bossTarget = {300, 75};
  st.Step();
  ASSERT_EQ(st.BossBullets(), 7);
  EXPECT_EQ(st.g.bulletAngle[kBoss][3], num::StoreInteger(AngleTo(st.g.bossPos, Point{300, 75})));
  EXPECT_EQ(st.g.bossWork[0], 7);
}

TEST(Boss106, AWholeFightFrameByFrame) {
  // The escorts start on single aimed shots and run their own patterns; the boss loses one hit
  // point every 10 frames from 250 down to 1.
  Stage106 st(250);
  st.Escorts(3, 20);
  for (int r = 0; r < kE0; ++r) st.g.enemyPattern[r] = 30;
  std::vector<int> escortPatterns{st.g.enemyPattern[kE1]};
  auto phaseOf = [](int hp) {
    return hp >= 220 ? 1 : hp >= 190 ? 2 : hp >= 150 ? 3 : hp >= 120 ? 4 : hp > 90 ? 5 : hp > 50 ? 6 : 7;
  };
  int bullets[8] = {}, lasers[8] = {};
  bool escortsOnTheLine[8] = {};
  for (int frame = 0;; ++frame) {
    if (frame % 10 == 9) --st.g.bossHp;
    if (st.g.bossHp == 0) break;
    const int phase = phaseOf(st.g.bossHp);
    const int before = st.g.bulletNext[kBoss];
    const int k = st.g.laserNext;
    st.FightFrame();
    bullets[phase] += st.g.bulletNext[kBoss] != before;
    for (int j = k; j != st.g.laserNext; j = (j + 1) % 12) lasers[phase] += st.g.laserOwner[j] == kBoss;
    escortsOnTheLine[phase] |= st.g.enemyPos[kE0].y == 75 && st.g.enemyPos[kE1].y == 75 && st.g.enemyHp[kE1] != 0;
    if (st.g.enemyPattern[kE1] != escortPatterns.back()) escortPatterns.push_back(st.g.enemyPattern[kE1]);
    ASSERT_EQ(st.g.enemyPattern[kE0], st.g.enemyPattern[kE1]);
    ASSERT_LT(st.g.bulletNext[kBoss], phase == 1 ? 45 : 50);
    ASSERT_EQ(st.g.enemyPos[kBoss].x, st.g.bossPos.x);
    if (phase < 7) {
      ASSERT_FLOAT_EQ(st.g.bossPos.x, 150);
    }
  }
  EXPECT_EQ(escortPatterns, (std::vector<int>{3, 24, 3, 11, 7, 1, 5}));
  for (int p = 1; p <= 7; ++p) {
    EXPECT_GT(bullets[p], 0) << "phase " << p;
    if (p != 4) {
      EXPECT_GT(lasers[p], 0) << "phase " << p;
    }
  }
  EXPECT_EQ(lasers[4], 0) << "phase 4 leaves the lasers to its escorts";
  for (int p : {2, 3, 4}) EXPECT_TRUE(escortsOnTheLine[p]) << "the new escorts reach y 75 in phase " << p;
  EXPECT_EQ(st.g.enemyHp[kE0] + st.g.enemyHp[kE1], 0) << "from phase 5 on the escorts stay destroyed";
  // Every pair is destroyed alive and scores its strength: the first (30 each), then 85, 120
  // and 120.
  EXPECT_EQ(st.g.score, 2 * 30 + 2 * 85 + 2 * 120 + 2 * 120);
}

}  // namespace
