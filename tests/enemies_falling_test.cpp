// Patterns 0 to 2: falling enemies.
#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace {

// Each call lowers the enemy by its pattern number, plus half of frameStep, plus frameStep times
// scrollSpeed. For pattern 2 with frameStep 2 and scroll 1 that is 2 + 1 + 2 = 5. Checking after
// all four calls catches a fall that is not constant.
TEST(FallingEnemies, FallByPatternHalfAFrameStepAndTheScroll) {
  const struct {
    int p, frameStep;
    float scroll, fallPerCall;
  } cases[] = {
      {0, 1, 0, 0.5f}, {0, 2, 0, 1.0f}, {1, 1, 0.5f, 2.0f}, {1, 2, 0.5f, 3.0f}, {2, 1, 0, 2.5f}, {2, 2, 1, 5.0f},
  };
  for (const auto& c : cases) {
    EnemyStage st;
    st.g.frameStep = static_cast<uint8_t>(c.frameStep);
    st.g.scrollSpeed = c.scroll;
    st.Place(0, c.p, 60, 10);
    for (int call = 1; call <= 4; ++call) {
      st.Move(0);
      EXPECT_FLOAT_EQ(st.g.enemyPos[0].y, 10 + call * c.fallPerCall)
          << "pattern " << c.p << " frameStep " << c.frameStep;
    }
    EXPECT_FLOAT_EQ(st.g.enemyPos[0].x, 60);
    EXPECT_EQ(st.FlyingBullets(0), 0) << "pattern " << c.p;  // never fires, timer 0 or not
    EXPECT_EQ(st.g.bulletNext[0], 0);
    EXPECT_EQ(st.g.enemyFireTimer[0], 0);
  }
}

}  // namespace
