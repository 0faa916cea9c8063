// The keys a newcomer reaches for, played through the headless key scripts as the keyboard
// gives them: each does on every screen exactly what the design's key beside it does (the
// same pictures, frame by frame, and the same state), and Escape on the stage select goes
// back to the title only where that throws nothing away.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/state_dump.h"
#include "frontend/game_session.h"
#include "frontend/new_game.h"
#include "frontend/title.h"
#include "frontend/title_menu.h"
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "shell/screens.h"

namespace {

namespace fs = std::filesystem;

struct ScreenRun {
  std::vector<uint64_t> pictures;  // a hash of the back buffer after every counted frame
  std::string state;               // the state record at the end
  Screen next = Screen::Title;     // what the screen handed over to
};

struct ScreenEnd {};

// Plays `keys` (a key script) into the screen that `body` runs from a fresh start, until it
// returns or `frames` frames have passed.
ScreenRun Play(const std::string& keys, long long frames, const std::function<void(GameState&)>& prepare,
               const std::function<Screen(GameState&)>& body) {
  std::string tmpl = (fs::temp_directory_path() / "soshojin_newcomer_XXXXXX").string();
  EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path dir = tmpl;
  std::ofstream(dir / "keys.txt") << keys;
  plat::Config config;
  config.headless = true;
  config.mute = true;
  config.seedGiven = true;
  config.seed = 7;
  config.dataDir = SOSHOJIN_DATA_DIR;
  config.workDir = dir.string();
  config.keysFile = (dir / "keys.txt").string();
  std::string error;
  ScreenRun run;
  EXPECT_TRUE(plat::Init(config, &error)) << error;
  auto g = std::make_unique<GameState>();
  FormLoad(*g);
  prepare(*g);
  plat::SetFrameHook([&](long long frame) {
    uint64_t h = 1469598103934665603ULL;
    const size_t n = static_cast<size_t>(g->PicBack.width) * g->PicBack.height;
    for (size_t i = 0; i < n; ++i) h = (h ^ g->PicBack.pixels[i]) * 1099511628211ULL;
    run.pictures.push_back(h);
    if (frame >= frames) throw ScreenEnd{};
  });
  try {
    run.next = body(*g);
  } catch (const ScreenEnd&) {}
  plat::SetFrameHook(nullptr);
  run.state = StateToJson(*g);
  plat::Shutdown();
  fs::remove_all(dir);
  return run;
}

// The lines of two state records that differ, for a readable failure.
std::string Differences(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string out, la, lb;
  while (std::getline(ia, la) && std::getline(ib, lb)) {
    if (la != lb) out += (la.size() > 200 ? la.substr(0, 200) + "..." : la) + "  vs  " + lb.substr(0, 200) + "\n";
  }
  return out;
}

void Fresh(GameState& g) { ResetForNewGame(g); }
void AfterAClearedStage(GameState& g) {
  ResetForNewGame(g);
  g.stageState[0] = 3;
  g.stagesCleared = 1;
  g.stageIndex = 1;
}

// A key script of taps: each key held for three frames from its frame.
std::string Taps(const std::vector<std::pair<long long, std::string>>& taps) {
  std::string script;
  for (const auto& [frame, key] : taps) {
    script += std::to_string(frame) + " " + key + "\n" + std::to_string(frame + 3) + "\n";
  }
  return script;
}

TEST(NewcomerKeys, EachDoesWhatTheDesignsKeyBesideItDoesOnEveryScreen) {
  if (!fs::exists(std::string(SOSHOJIN_DATA_DIR) + "/bmp/chara.bmp")) GTEST_SKIP() << "no generated pictures";
  struct Tap {
    long long frame;
    const char* design;
    const char* newcomer;
  };
  const struct {
    const char* screen;
    std::vector<Tap> taps;
    long long frames;
    std::function<void(GameState&)> prepare;
    std::function<Screen(GameState&)> body;
  } cases[] = {
      {"title menu: the score page, the settings and Start",
       {{100, "RIGHT", "DOWN"},
        {125, "RIGHT", "DOWN"},
        {150, "SPACE", "RETURN"},
        {180, "SPACE", "RETURN"},
        {210, "LEFT", "UP"},
        {235, "LEFT", "UP"},
        {260, "SPACE", "RETURN"},
        {290, "SPACE", "RETURN"},
        {320, "RIGHT", "DOWN"},
        {345, "SPACE", "RETURN"},
        {375, "LEFT", "UP"},
        {400, "LEFT", "UP"},
        {425, "SPACE", "RETURN"},
        {460, "SPACE", "RETURN"}},
       700,
       Fresh,
       TitleSequence},
      {"pause menu: a setting changed, then back to the game",
       {{10, "RIGHT", "DOWN"}, {35, "SPACE", "RETURN"}, {60, "LEFT", "UP"}, {85, "LEFT", "UP"}, {110, "SPACE", "RETURN"}},
       300,
       Fresh,
       [](GameState& g) {
         TitleMenu(g, 1);
         return Screen::Stage;
       }},
      {"stage select before the first stage",
       {{100, "RIGHT", "DOWN"}, {125, "RIGHT", "DOWN"}, {150, "LEFT", "UP"}, {180, "SPACE", "RETURN"}},
       400,
       Fresh,
       GameSession},
      {"stage select after a cleared stage",
       {{150, "LEFT", "UP"}, {175, "LEFT", "UP"}, {200, "RIGHT", "DOWN"}, {230, "SPACE", "RETURN"}},
       500,
       AfterAClearedStage,
       GameSession},
      {"press space key",
       {{10, "SPACE", "RETURN"}},
       100,
       Fresh,
       [](GameState& g) {
         PressSpaceKey(g);
         return Screen::Title;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    std::vector<std::pair<long long, std::string>> design, newcomer;
    for (const Tap& t : c.taps) {
      design.push_back({t.frame, t.design});
      newcomer.push_back({t.frame, t.newcomer});
    }
    const ScreenRun expected = Play(Taps(design), c.frames, c.prepare, c.body);
    const ScreenRun got = Play(Taps(newcomer), c.frames, c.prepare, c.body);
    const ScreenRun idle = Play("", c.frames, c.prepare, c.body);
    EXPECT_NE(expected.pictures, idle.pictures) << "the design's keys changed nothing: no case";
    ASSERT_EQ(got.pictures.size(), expected.pictures.size());
    for (size_t i = 0; i < got.pictures.size(); ++i)
      ASSERT_EQ(got.pictures[i], expected.pictures[i]) << "frame " << i + 1;
    EXPECT_EQ(Differences(got.state, expected.state), "");
    EXPECT_EQ(got.next, expected.next);
  }
}

TEST(NewcomerKeys, EscapeOnTheFirstStageSelectGoesBackToTheTitleWithTheGameAsTheTitleLeftIt) {
  if (!fs::exists(std::string(SOSHOJIN_DATA_DIR) + "/bmp/chara.bmp")) GTEST_SKIP() << "no generated pictures";
  std::unique_ptr<GameState> before;
  const ScreenRun run = Play(
      Taps({{100, "RIGHT"}, {130, "RIGHT"}, {160, "ESCAPE"}}), 400,
      [&](GameState& g) {
        Fresh(g);
        before = std::make_unique<GameState>(g);
      },
      [&](GameState& g) {
        const Screen next = GameSession(g);
        // The clock's fields are the only ones that went on.
        before->lastFrameTick = g.lastFrameTick;
        before->fpsClock = g.fpsClock;
        before->fpsFrames = g.fpsFrames;
        before->frameCounter6 = g.frameCounter6;
        return next;
      });
  EXPECT_EQ(run.next, Screen::Title);
  EXPECT_LT(run.pictures.size(), 200u) << "it left at the Escape";
  EXPECT_EQ(Differences(run.state, StateToJson(*before)), "");

  // After a cleared stage the game in hand is kept: Escape does nothing.
  const std::vector<std::pair<long long, std::string>> choose = {{150, "LEFT"}, {230, "SPACE"}};
  std::vector<std::pair<long long, std::string>> withEscape = choose;
  withEscape.insert(withEscape.begin() + 1, {190, "ESCAPE"});
  const ScreenRun kept = Play(Taps(choose), 500, AfterAClearedStage, GameSession);
  const ScreenRun pressed = Play(Taps(withEscape), 500, AfterAClearedStage, GameSession);
  EXPECT_EQ(pressed.next, Screen::Stage);
  EXPECT_EQ(pressed.pictures, kept.pictures);
  EXPECT_EQ(Differences(pressed.state, kept.state), "");
}

}  // namespace
