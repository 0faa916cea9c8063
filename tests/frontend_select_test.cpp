// The stage-select moves: open stages only, around the ring, and the fixed centre stage.
#include <gtest/gtest.h>

#include "frontend/game_session.h"
#include "frontend/stage_select.h"

TEST(StageSelect, RingPositionsAndStagesMapBothWays) {
  // The table is its own inverse, so one array converts in both directions: stage 0 sits at
  // position 1 and stage 1 at position 0, while 2 and 5 map to themselves.
  for (int stage = 0; stage < 6; ++stage) EXPECT_EQ(kNodeOfStage[kNodeOfStage[stage]], stage);
}

TEST(StageSelect, MovesSkipClearedStages) {
  struct Case {
    const char* what;
    std::array<uint8_t, 6> states;
    uint8_t fromNode;
    // Steps count forward around the five ring positions, so 4 means one back: from 0, (0 + 4) % 5
    // gives 4. The states above are indexed by stage, not by position.
    int step;
    uint8_t node, stage;
  } cases[] = {
      {"clockwise to the next position", {0, 0, 0, 0, 0, 0}, 1, 1, 2, 2},
      {"back wraps from the top", {0, 0, 0, 0, 0, 0}, 0, 4, 4, 3},
      {"cleared ones are skipped", {0, 3, 3, 0, 0, 0}, 1, 1, 3, 4},
      {"even the one just cleared", {0, 1, 0, 0, 0, 0}, 1, 4, 4, 3},
      {"from the centre back onto the ring", {0, 0, 0, 0, 0, 0}, 5, 1, 1, 0},
  };
  for (const Case& c : cases) {
    GameState g;
    g.stageState = c.states;
    g.selectedNode = c.fromNode;
    StepToOpenStage(g, c.step);
    EXPECT_EQ(g.selectedNode, c.node) << c.what;
    EXPECT_EQ(g.stageIndex, c.stage) << c.what;
  }
}

TEST(StageSelect, HoldingLeftStepsEveryFifteenSteps) {
  GameState g;
  g.frameStep = 1;
  g.selectedNode = 1;
  g.stageIndex = 0;
  uint8_t keyDelay = 0;
  std::vector<int> nodes;
  // Moves fall on frames 1, 16 and 31, taking the position from 1 to 0, then around to 4, then 3;
  // frame 15 shows the delay still holding.
  for (int frame = 1; frame <= 31; ++frame) {
    SelectionKeys(g, keyDelay, true, false);
    if (frame == 1 || frame == 15 || frame == 16 || frame == 31) nodes.push_back(g.selectedNode);
  }
  EXPECT_EQ(nodes, (std::vector<int>{0, 0, 4, 3}));
}

TEST(StageSelect, BothKeysActInTheSameFrame) {
  GameState g;
  g.frameStep = 1;
  g.selectedNode = 1;
  uint8_t keyDelay = 0;
  SelectionKeys(g, keyDelay, true, true);
  // Left alone would end on 0 and Right alone on 2, so 1 shows that the delay set by one key does
  // not block the other within the call.
  EXPECT_EQ(g.selectedNode, 1);  // one back, one forward
}

TEST(StageSelect, TheCentreStageCannotBeChangedOnceFiveAreCleared) {
  GameState g;
  g.frameStep = 1;
  g.stagesCleared = 5;
  g.specialAlert = 1;
  // No ring stage is open here, so a step would find no position to land on.
  g.stageState = {3, 3, 3, 3, 3, 0};
  g.selectedNode = 5;
  g.stageIndex = 5;
  uint8_t keyDelay = 0;
  SelectionKeys(g, keyDelay, true, false);
  SelectionKeys(g, keyDelay, false, true);
  EXPECT_EQ(g.selectedNode, 5);
  EXPECT_EQ(g.stageIndex, 5);
}
