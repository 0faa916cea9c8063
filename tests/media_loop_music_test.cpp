// LoopMusic's decisions, with the position replies scripted through the media hook.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/media/media_hooks.h"
#include "platform/platform.h"
#include "shell/game_state.h"
#include "shell/sound.h"

namespace {

// Records every command; answers "status BGM position" with a scripted reply, or an
// error that leaves the reply buffer alone (no music open).
class ScriptedMedia {
 public:
  // The hook holds a pointer to this object, so it must not be moved or copied while installed,
  // and the destructor clears the hook before the members go.
  explicit ScriptedMedia(std::optional<std::string> positionReply) : reply_(std::move(positionReply)) {
    media::SetCommandHook([this](const std::string& command, std::string* reply, int replyLen, int* result) {
      // Recorded before any answer is chosen, so a command that then fails still shows up in the
      // list the tests compare.
      sent.push_back(command);
      *result = 0;
      if (command == "status BGM position") {
        // Only the result code reports the failure; the reply buffer keeps whatever the caller put
        // there, which the last check of the looping test relies on.
        if (!reply_) {
          *result = 3;
          return true;
        }
        // One place is kept for the terminating zero, as in a C buffer: a length of 15 lets at
        // most 14 characters through.
        if (reply != nullptr && replyLen > 0) *reply = reply_->substr(0, static_cast<size_t>(replyLen - 1));
      }
      return true;
    });
  }
  ~ScriptedMedia() { media::SetCommandHook(nullptr); }
  std::vector<std::string> sent;

 private:
  std::optional<std::string> reply_;
};

struct Phase {
  const char* name;
  float scrollY;
  float bossTriggerY;
  uint8_t stageIndex;
  uint8_t specialAlert;
  // The stage 0 cases show how the three entries serve. The gate jumps on reaching the first (80),
  // the scroll on reaching the second (272) and then back to the first, and the boss one before
  // the third (527 for 528), back to one before the second (271).
  std::array<int16_t, 3> bgmLoop;
};

const Phase kStageSelect{"stage select", -1, 0, 0, 0, {0, 0, 0}};
const Phase kStageSelectAlert{"stage select, alert", -1, 0, 0, 1, {0, 0, 0}};
const Phase kGate0{"gate, stage 0", 0, 500, 0, 0, {80, 272, 528}};
const Phase kGate6{"gate, stage 6", 0, 500, 6, 0, {180, 588, 992}};
const Phase kScroll0{"scroll, stage 0", 120, 500, 0, 0, {80, 272, 528}};
const Phase kBoss0{"boss, stage 0", 900, 0, 0, 0, {80, 272, 528}};
const Phase kTitle{"title menu", 0, 0, 0, 0, {0, 0, 0}};

TEST(MediaLoopMusic, SeeksStopsOrLeavesTheMusicByPhaseAndPosition) {
  const std::vector<std::string> none;
  const std::vector<std::string> stop = {"stop BGM"};
  auto seek = [](int to) { return std::vector<std::string>{"seek BGM to " + std::to_string(to), "play BGM"}; };
  struct Case {
    const Phase& phase;
    std::optional<std::string> reply;
    std::vector<std::string> expected;
    // No case seeks to -7, so finding it afterwards proves that LoopMusic left the field alone.
    int16_t seekTo;  // musicSeekTo afterwards (it starts at -7)
  } cases[] = {
      {kStageSelect, "141", none, -7},
      {kStageSelect, "142", stop, -7},
      {kStageSelect, "300", stop, -7},
      {kStageSelectAlert, "301", none, -7},
      {kStageSelectAlert, "302", stop, -7},
      {kGate0, "79", none, -7},
      {kGate0, "80", seek(16), 16},
      {kGate6, "179", none, -7},
      {kGate6, "180", seek(20), 20},
      {kScroll0, "271", none, -7},
      {kScroll0, "272", seek(80), 80},
      {kScroll0, "272           ", seek(80), 80},
      {kBoss0, "272", none, -7},
      {kBoss0, "526", none, -7},
      {kBoss0, "527", seek(271), 271},
      // No music open: the reply stays 15 spaces, the position is 0.
      {kGate0, std::nullopt, none, -7},
      {kScroll0, std::nullopt, none, -7},
      {kTitle, std::nullopt, seek(16), 16},
      {kTitle, "", seek(16), 16},
  };
  for (const Case& c : cases) {
    // A new state for each case keeps one case's seek from showing up in the next.
    auto g = std::make_unique<GameState>();
    g->scrollY = c.phase.scrollY;
    g->bossTriggerY = c.phase.bossTriggerY;
    g->stageIndex = c.phase.stageIndex;
    g->specialAlert = c.phase.specialAlert;
    g->bgmLoop = c.phase.bgmLoop;
    g->musicSeekTo = -7;
    ScriptedMedia media(c.reply);
    LoopMusic(*g);
    // The lists are compared whole, so LoopMusic must ask for the position exactly once, before it
    // acts, and send nothing more than the case names.
    std::vector<std::string> expected = {"status BGM position"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    std::string label = std::string(c.phase.name) + ", reply " + (c.reply ? "'" + *c.reply + "'" : "none");
    EXPECT_EQ(media.sent, expected) << label;
    EXPECT_EQ(g->musicSeekTo, c.seekTo) << label;
    // With the query failed, the blank text has to count as position 0. That is why the title
    // case, whose loop points are all 0, still seeks to 16 while the gate at 80 does nothing.
    if (!c.reply) {
      EXPECT_EQ(g->musicPosText, std::string(15, ' ')) << label;
    }
  }
}

TEST(MediaLoopMusic, ExtraShipSoundIsSentAsOneLine) {
  ScriptedMedia media(std::nullopt);
  auto g = std::make_unique<GameState>();
  g->lifeUpSound = {0};
  PlayLifeUpSound(*g);
  // Comparing the whole list also rules out a separate stop, seek or status command around the
  // sound.
  EXPECT_EQ(media.sent, std::vector<std::string>{"play memory lifeUpSound"});
}

}  // namespace
