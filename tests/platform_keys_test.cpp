// The key latch and the scripted keys of headless runs.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/key_latch.h"
#include "platform/headless/key_script.h"
#include "platform/platform.h"

namespace {

TEST(KeyLatch, PressedWhenDownOrATapNotYetOutlivedByAnEventPoll) {
  plat::KeyLatch latch;
  EXPECT_FALSE(latch.Poll(plat::VK_X));
  // A tap taken in by one event poll is seen by every read until the next poll, as a key
  // held for that frame: the pause menu reads Space for its choice, then for leaving.
  latch.BeginEventPoll();
  latch.Press(plat::VK_SPACE);
  latch.Release(plat::VK_SPACE);
  EXPECT_TRUE(latch.Poll(plat::VK_SPACE));
  EXPECT_TRUE(latch.Poll(plat::VK_SPACE));
  latch.BeginEventPoll();
  EXPECT_FALSE(latch.Poll(plat::VK_SPACE)) << "the tap is seen in one frame only";
  // A tap no read has seen yet outlives any number of polls.
  latch.Press(plat::VK_X);
  latch.Release(plat::VK_X);
  latch.BeginEventPoll();
  latch.BeginEventPoll();
  EXPECT_TRUE(latch.Poll(plat::VK_X));
  latch.BeginEventPoll();
  EXPECT_FALSE(latch.Poll(plat::VK_X));
  // A tap again after one already read, before the next poll: the new one is kept.
  latch.Press(plat::VK_V);
  latch.Release(plat::VK_V);
  EXPECT_TRUE(latch.Poll(plat::VK_V));
  latch.Press(plat::VK_V);
  latch.Release(plat::VK_V);
  latch.BeginEventPoll();
  EXPECT_TRUE(latch.Poll(plat::VK_V));
  // A held key is pressed at every read until it is let go.
  latch.Press(plat::VK_LEFT);
  EXPECT_TRUE(latch.Poll(plat::VK_LEFT));
  latch.BeginEventPoll();
  EXPECT_TRUE(latch.Poll(plat::VK_LEFT));
  latch.Release(plat::VK_LEFT);
  EXPECT_FALSE(latch.Poll(plat::VK_LEFT));
  // Each key has its own memory: reading one does not clear another.
  latch.BeginEventPoll();
  latch.Press(plat::VK_Z);
  latch.Release(plat::VK_Z);
  latch.Press(plat::VK_C);
  latch.Release(plat::VK_C);
  EXPECT_TRUE(latch.Poll(plat::VK_C));
  latch.BeginEventPoll();
  EXPECT_TRUE(latch.Poll(plat::VK_Z));
  EXPECT_FALSE(latch.Poll(plat::VK_C));
  // Losing the keyboard lets every held key go.
  latch.Press(plat::VK_UP);
  EXPECT_TRUE(latch.Poll(plat::VK_UP));
  latch.BeginEventPoll();
  latch.ReleaseAll();
  EXPECT_FALSE(latch.Poll(plat::VK_UP));
  EXPECT_FALSE(latch.Poll(999));
}

bool Parse(const std::string& text, std::vector<plat::KeyScriptLine>* lines, std::string* error) {
  std::istringstream in(text);
  return plat::ParseKeyScript(in, "keys.txt", lines, error);
}

TEST(KeyScript, ReadsLinesCommentsAndEveryKey) {
  std::vector<plat::KeyScriptLine> lines;
  std::string error;
  ASSERT_TRUE(Parse("# start the game\n\n1 SPACE\n  40 left UP X   # fire\n90\n90 RIGHT DOWN V Z C\n", &lines, &error))
      << error;
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].frame, 1);
  EXPECT_EQ(lines[0].keys, std::vector<int>{plat::VK_SPACE});
  EXPECT_EQ(lines[1].frame, 40);
  EXPECT_EQ(lines[1].keys, (std::vector<int>{plat::VK_LEFT, plat::VK_UP, plat::VK_X}));
  EXPECT_TRUE(lines[2].keys.empty());
  EXPECT_EQ(lines[3].keys, (std::vector<int>{plat::VK_RIGHT, plat::VK_DOWN, plat::VK_V, plat::VK_Z, plat::VK_C}));
}

TEST(KeyScript, BadLinesNameTheLineAndTheCause) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"1 X\nten X\n", "line 2: 'ten' is not a frame number"}, {"0 X\n", "line 1: '0' is not a frame number"},
      {"-3 X\n", "line 1: '-3' is not a frame number"},        {"5x X\n", "line 1: '5x' is not a frame number"},
      {"5 X ENTER\n", "line 1: unknown key 'ENTER'"},          {"5 X\n3 V\n", "line 2: frame 3 comes before"},
  };
  for (const Case& c : cases) {
    std::vector<plat::KeyScriptLine> lines;
    std::string error;
    EXPECT_FALSE(Parse(c.text, &lines, &error)) << c.text;
    EXPECT_NE(error.find("keys.txt"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(KeyScript, KeysHeldFromBeforeTheirFrameUntilTheNextLine) {
  std::vector<plat::KeyScriptLine> lines;
  std::string error;
  ASSERT_TRUE(Parse("3 X LEFT\n5 X\n7\n9 V\n9\n", &lines, &error)) << error;
  plat::KeyScriptPlayer player(lines);
  plat::KeyLatch latch;
  // held[f]: keys seen when frame f is being made (after frame f - 1 was presented).
  for (long long frame = 1; frame <= 10; ++frame) {
    player.Advance(frame, latch);
    latch.BeginEventPoll();  // as every frame's wait does
    const bool x = latch.Poll(plat::VK_X), left = latch.Poll(plat::VK_LEFT), v = latch.Poll(plat::VK_V);
    EXPECT_EQ(x, frame >= 3 && frame <= 6) << frame;
    EXPECT_EQ(left, frame >= 3 && frame <= 4) << frame;
    // Two lines for one frame: the first is a tap that the latch still reports once.
    EXPECT_EQ(v, frame == 9) << frame;
  }
}

}  // namespace
