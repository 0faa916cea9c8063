// The stage log's account of what took the ship's shield in a frame.
#include <gtest/gtest.h>

#include <functional>

#include "dev/stage_log.h"
#include "play_fixture.h"

namespace {

// One frame described by hand: no game step runs between the two functions, so DamageCause sees
// exactly the changes written here.
struct Blow {
  const char* what;
  // Sets the frame before (the ship at (150, 335)); the frame after is made by `after`.
  std::function<void(PlayStageFixture&)> before, after;
  LossCause want;
};

// The cause is worked out by comparing a snapshot with the state after it, from which bullets
// burst, shots vanished, enemies lost hit points or beams lie over the ship.
TEST(StageLog, NamesWhatTookTheShield) {
  const std::vector<Blow> cases = {
      {"a bullet bursts on the ship", [](PlayStageFixture& st) { st.Bullet(1, 3, 150, 330, 180, 3); },
       [](PlayStageFixture& st) {
         st.g.bulletState[1][3] = 2;
         st.g.shield -= 200;
       },
       LossCause::Bullets},
      {"a bullet of the boss", [](PlayStageFixture& st) { st.Bullet(3, 0, 150, 330, 180, 3); },
       [](PlayStageFixture& st) {
         // The same loss of 200 as from enemy 1 above, but a bullet in row 3 is put down to the
         // boss.
         st.g.bulletState[3][0] = 2;
         st.g.shield -= 200;
       },
       LossCause::Boss},
      {"an enemy rams the ship", [](PlayStageFixture& st) { st.Place(1, 160, 330, 3); },
       [](PlayStageFixture& st) {
         st.g.enemyHp[1] = 2;
         st.g.shield -= 100;
       },
       LossCause::Collisions},
      {"the ship's own shot comes back off the top wall", [](PlayStageFixture& st) { st.Shot(40, 151, 325, 180, 1); },
       [](PlayStageFixture& st) {
         st.g.shotState[40] = 0;
         st.g.shield -= 75;
       },
       LossCause::OwnShots},
      {"a beam over the ship",
       [](PlayStageFixture& st) {
         st.Place(1, 150, 100, 3, 11);
         // The beam starts at (150, 100) and points straight down at 180, so it crosses the ship
         // at (150, 335). Nothing but the shield changes afterwards, which means the cause must
         // come from the open beam itself.
         st.g.laserOwner[0] = 1;
         st.g.laserOrigin[0] = {150, 100};
         st.g.laserAngle[0] = 180;
         st.g.laserWidth[0] = 5;
         st.g.laserDuration[0] = 100;
         st.g.laserTimer[0] = 60;
       },
       [](PlayStageFixture& st) { st.g.shield -= 25; }, LossCause::Lasers},
      {"a bullet and a ram together: the bullet took more",
       [](PlayStageFixture& st) {
         st.Bullet(1, 0, 150, 330, 180, 3);
         st.Place(2, 140, 335, 3);
       },
       [](PlayStageFixture& st) {
         st.g.bulletState[1][0] = 2;
         st.g.enemyHp[2] = 2;
         // The sum of the two blows as they appear in the cases above, 200 for the bullet and 100
         // for the ram. Only one cause is reported, and the larger share wins.
         st.g.shield -= 300;
       },
       LossCause::Bullets},
      {"a bullet cancelled by the fan wave's first steps does no harm",
       [](PlayStageFixture& st) {
         st.Bullet(1, 0, 150, 330, 180, 3);
         st.Shot(40, 151, 325, 180, 1);
       },
       [](PlayStageFixture& st) {
         // With the fan wave at this phase the burst bullet must not be blamed, although it lies
         // close to the ship. The 75 lost matches the returning shot alone.
         st.g.fanPhase = 5;
         st.g.bulletState[1][0] = 2;
         st.g.shotState[40] = 0;
         st.g.shield -= 75;
       },
       LossCause::OwnShots},
      {"a shot that flew off the top is no blow", [](PlayStageFixture& st) { st.Shot(40, 150, -8, 0, 0); },
       [](PlayStageFixture& st) {
         // This shot vanishes at y -8, far from the ship at y 335, so the loss stays unexplained.
         st.g.shotState[40] = 0;
         st.g.shield -= 25;
       },
       LossCause::Unknown},
      {"the shield refilled", [](PlayStageFixture&) {}, [](PlayStageFixture& st) { st.g.shield += 2; },
       LossCause::None},
  };
  for (const Blow& c : cases) {
    PlayStageFixture st;
    st.Scrolling(500, 0);
    st.g.playerPos = {150, 335};
    st.g.shield = 500;
    c.before(st);
    // Has to be taken after the setup and before the changes; any later and there would be no
    // difference to find.
    const FrameBefore before = TakeFrameBefore(st.g);
    c.after(st);
    // Comparing names makes a failure print readable causes.
    EXPECT_EQ(LossCauseName(DamageCause(before, st.g)), std::string(LossCauseName(c.want))) << c.what;
  }
}

TEST(StageLog, AReplacementShipTakesNoBlow) {
  PlayStageFixture st;
  st.Scrolling(500, 0);
  st.g.playerPos = {150, 335};
  st.g.shield = 500;
  // The flag alone decides: the bullet bursts as in the first case above and the shield falls from
  // 500 to 0, yet no cause is named.
  st.g.invulnerable = 1;
  st.Bullet(1, 0, 150, 330, 180, 3);
  const FrameBefore before = TakeFrameBefore(st.g);
  st.g.bulletState[1][0] = 2;
  st.g.shield = 0;
  EXPECT_EQ(DamageCause(before, st.g), LossCause::None);
}

}  // namespace
