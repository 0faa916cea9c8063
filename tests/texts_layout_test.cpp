// Every screen in English on the headless runner: each text's drawn ink stays on the 300-pixel
// screen and clear of every other text, every text on screen comes from the table, and every
// text of the table is met on some screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "frontend/ending.h"
#include "frontend/game_session.h"
#include "frontend/new_game.h"
#include "frontend/title_menu.h"
#include "platform/overlay/overlay.h"
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "shell/input.h"
#include "shell/overlay_texts.h"
#include "shell/screens.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

namespace fs = std::filesystem;

const std::string kDataDir = SOSHOJIN_DATA_DIR;

struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when there is no ink
  bool Empty() const { return right < left; }
  bool Meets(const InkBox& o) const {
    return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  void Add(const InkBox& o) {
    if (o.Empty()) return;
    if (Empty()) {
      *this = o;
      return;
    }
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
  }
};

// The ink of a text, measured alone on a wide blank surface so that ink beyond the screen's
// edges counts too, relative to the text's place; and the pixels it covers fully.
struct Ink {
  InkBox box;
  std::vector<std::pair<int, int>> solid;
};

const Ink& InkOf(const std::string& text, int size) {
  static std::map<std::pair<std::string, int>, Ink> measured;
  constexpr int kOriginX = 300, kOriginY = 100;
  auto [it, fresh] = measured.try_emplace({text, size});
  if (fresh) {
    plat::Surface s;
    s.SetSize(1200, 300);
    const plat::Color white = plat::Rgb(255, 255, 255), black = plat::Rgb(0, 0, 0);
    s.Fill(white);
    s.textColor = black;
    s.fontSize = size;
    s.fontBold = true;
    plat::DrawString(s, text, kOriginX, kOriginY);
    Ink& ink = it->second;
    for (int py = 0; py < s.UsableHeight(); ++py) {
      for (int px = 0; px < s.UsableWidth(); ++px) {
        const plat::Color c = s.Get(px, py) & 0xFFFFFF;
        if (c == white) continue;
        ink.box.Add({px - kOriginX, py - kOriginY, px - kOriginX, py - kOriginY});
        if (c == black) ink.solid.emplace_back(px - kOriginX, py - kOriginY);
      }
    }
  }
  return it->second;
}

InkBox InkAt(const std::string& text, int x, int y, int size) {
  InkBox box = InkOf(text, size).box;
  if (box.Empty()) return box;
  return {box.left + x, box.top + y, box.right + x, box.bottom + y};
}

struct Drawn {
  std::string text;
  int x, y, size;
};

// One text as the player sees it: its copies on one line (shadows, the embossed highlight)
// taken together.
struct ShownText {
  std::string text;
  int size;
  int y;
  InkBox ink;
};

std::vector<ShownText> GroupCopies(const std::vector<Drawn>& drawn) {
  std::vector<ShownText> shown;
  for (const Drawn& d : drawn) {
    const InkBox ink = InkAt(d.text, d.x, d.y, d.size);
    if (ink.Empty()) continue;
    auto same = std::find_if(shown.begin(), shown.end(), [&](const ShownText& s) {
      return s.text == d.text && s.size == d.size && std::abs(s.y - d.y) <= 3;
    });
    if (same == shown.end()) {
      shown.push_back({d.text, d.size, d.y, ink});
    } else {
      same->ink.Add(ink);
    }
  }
  return shown;
}

// Code points that may appear on an English screen besides plain ASCII: the list mark of the
// stage conditions and the title logo, which stays in every language.
bool AllowedInEnglish(const std::string& text) {
  static const std::vector<std::string> allowed = {"・", "蒼", "翔", "陣"};
  for (size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    auto match = std::find_if(allowed.begin(), allowed.end(),
                              [&](const std::string& a) { return text.compare(i, a.size(), a) == 0; });
    if (match == allowed.end()) return false;
    i += match->size();
  }
  return true;
}

struct Press {
  long long frame;  // counted from the start of the scene
  int vk;
};

struct SceneEnd {};

using Place = std::tuple<int, int, int, int>;  // x, y, size, colour of a drawn text

class EnglishScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kDataDir + "/bmp/chara.bmp")) GTEST_SKIP() << "no generated pictures in " << kDataDir;
    std::string tmpl = (fs::temp_directory_path() / "soshojin_texts_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.dataDir = kDataDir;
    config.workDir = dir_.string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    g_ = std::make_unique<GameState>();
    FormLoad(*g_);
    SetLanguage(Language::English);
    SetTextObserver([this](const std::string& text, int16_t x, int16_t y, uint8_t size, uint8_t colour) {
      drawn_[{x, y, size, colour}] = text;
      seen_.insert(text);
    });
    plat::SetFrameHook([this](long long frame) { CheckFrame(frame); });
    plat::SetCloseHandler([] { throw SceneEnd{}; });
  }

  void TearDown() override {
    SetTextObserver(nullptr);
    SetKeySource(nullptr);
    plat::SetFrameHook(nullptr);
    plat::SetCloseHandler(nullptr);
    SetLanguage(Language::Japanese);
    plat::Shutdown();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs one screen with the keys pressed for two frames each at the given frames, until it
  // returns or `frames` frames have passed.
  void Scene(const std::string& name, std::vector<Press> presses, long long frames, const std::function<void()>& body) {
    scene_ = name;
    drawn_.clear();
    shown_.clear();
    start_ = plat::FrameCount();
    end_ = start_ + frames;
    SetKeySource([this, presses](int vk) {
      const long long f = plat::FrameCount() - start_;
      return std::any_of(presses.begin(), presses.end(),
                         [&](const Press& p) { return p.vk == vk && f >= p.frame && f < p.frame + 2; });
    });
    try {
      body();
    } catch (const SceneEnd&) {}
    SetKeySource(nullptr);
    ++scenes_;
  }

  // Whether most of a text's solid pixels still show its colour on the back buffer: a text of
  // an earlier frame that the screen has not painted over.
  bool StillShown(const Place& place, const std::string& text) const {
    const auto [x, y, size, colour] = place;
    const std::vector<std::pair<int, int>>& solid = InkOf(text, size).solid;
    if (solid.empty()) return false;
    const plat::Color c = kPalette[colour & 15] & 0xFFFFFF;
    const auto matching = std::count_if(solid.begin(), solid.end(), [&](const std::pair<int, int>& p) {
      return (g_->PicBack.Get(x + p.first, y + p.second) & 0xFFFFFF) == c;
    });
    return 2 * matching >= static_cast<long>(solid.size());
  }

  // The texts on the presented picture: those drawn for it, and those of earlier pictures
  // that it still shows (the tally and the rankings add their lines to the last picture).
  void CheckFrame(long long frame) {
    for (const auto& [place, text] : shown_) {
      if (!drawn_.count(place) && StillShown(place, text)) drawn_[place] = text;
    }
    shown_ = std::move(drawn_);
    drawn_.clear();
    std::vector<Drawn> drawn;
    for (const auto& [place, text] : shown_) {
      drawn.push_back({text, std::get<0>(place), std::get<1>(place), std::get<2>(place)});
    }
    const std::vector<ShownText> shown = GroupCopies(drawn);
    for (size_t i = 0; i < shown.size(); ++i) {
      const ShownText& a = shown[i];
      if (a.ink.left < 0 || a.ink.right >= plat::kScreenWidth || a.ink.top < 0 || a.ink.bottom >= plat::kScreenHeight) {
        std::ostringstream out;
        out << scene_ << ": '" << a.text << "' runs off the screen (ink x " << a.ink.left << ".." << a.ink.right
            << ", y " << a.ink.top << ".." << a.ink.bottom << ")";
        failures_.insert(out.str());
      }
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const ShownText& b = shown[j];
        if (!a.ink.Meets(b.ink)) continue;
        std::ostringstream out;
        out << scene_ << ": '" << a.text << "' (x " << a.ink.left << ".." << a.ink.right << ", y " << a.ink.top << ".."
            << a.ink.bottom << ") overlaps '" << b.text << "' (x " << b.ink.left << ".." << b.ink.right << ", y "
            << b.ink.top << ".." << b.ink.bottom << ")";
        failures_.insert(out.str());
      }
    }
    if (frame >= end_) plat::RequestClose();
  }

  GameState& g() { return *g_; }

  std::unique_ptr<GameState> g_;
  fs::path dir_;
  std::map<Place, std::string> drawn_;  // drawn since the last picture
  std::map<Place, std::string> shown_;  // on the last picture
  std::set<std::string> seen_;
  std::set<std::string> failures_;
  std::string scene_;
  long long start_ = 0, end_ = 0;
  int scenes_ = 0;
};

TEST_F(EnglishScreens, EveryTextFitsTheScreenAndClearsItsNeighbours) {
  using plat::VK_RIGHT;
  using plat::VK_SPACE;
  // The widest entries the score table can hold: 5-digit points, every stage count, rank 10.
  g().highScores = {799999, 699999, 599999, 499999, 399999, 299999, 200001, 188888, 111111, 100000};

  // Main page, the score table, and the settings page with every value of every setting.
  std::vector<Press> menu = {{10, VK_RIGHT}, {30, VK_RIGHT},  {50, VK_SPACE},
                             {80, VK_SPACE}, {100, VK_RIGHT}, {120, VK_SPACE}};
  for (long long f : {140, 160, 180}) menu.push_back({f, VK_SPACE});
  for (long long f : {200, 260, 320}) menu.push_back({f, VK_RIGHT});
  for (long long f : {220, 240, 280, 300}) menu.push_back({f, VK_SPACE});
  Scene("title menu", menu, 360, [&] { TitleMenu(g(), 0); });

  // The pause menu over the stage, with the status texts at their widest.
  ResetForNewGame(g());
  g().lives = 99;
  g().fanStock = 99;
  g().score = 9999999;
  std::vector<Press> pause = {{10, VK_SPACE}, {30, VK_SPACE},  {50, VK_SPACE},  {70, VK_RIGHT},
                              {90, VK_SPACE}, {110, VK_RIGHT}, {130, VK_SPACE}, {150, VK_RIGHT}};
  Scene("pause menu", pause, 180, [&] { TitleMenu(g(), 1); });

  // Stage select before the first stage: every stage with its conditions and bars.
  ResetForNewGame(g());
  std::vector<Press> ring;
  for (long long f = 10; f <= 110; f += 20) ring.push_back({f, VK_RIGHT});
  Scene("stage select", ring, 140, [&] { GameSession(g()); });

  // The special alert raised by stage 5: its announcement, then the stages under the alert.
  ResetForNewGame(g());
  g().stagesCleared = 1;
  g().stageState[4] = 1;
  g().specialAlert = 1;
  g().stageIndex = 0;
  ring.clear();
  for (long long f = 360; f <= 460; f += 20) ring.push_back({f, VK_RIGHT});
  Scene("special alert", ring, 500, [&] { GameSession(g()); });

  // The centre stage on offer: the longest difficulty bar.
  ResetForNewGame(g());
  g().specialAlert = 1;
  g().stagesCleared = 5;
  g().stageState = {3, 3, 3, 3, 3, 0};
  g().stageIndex = 5;
  Scene("centre stage", {}, 250, [&] { GameSession(g()); });

  // The tally at its widest numbers, then "Press space key".
  ResetForNewGame(g());
  g().lives = 99;
  g().stageKillPoints = 32000;
  g().bossTimer = 30000;
  g().saveCount = 30000;
  g().score = 99000000;
  Scene("tally", {}, 40, [&] {
    StageClearTally(g());
    PressSpaceKey(g());
  });

  // Game over with a place in the table: the first and the widest (tenth).
  for (int place : {1, 3, 10}) {
    g().highScores = {199999, 199999, 199999, 199999, 199999, 199999, 199999, 199999, 199999, 100000};
    for (int i = place - 1; i < 10; ++i) g().highScores[i] = 100000;
    g().lives = 0;
    g().score = 50000;
    Scene("game over, place " + std::to_string(place), {}, 40, [&] {
      GameOverScreen(g());
      PressSpaceKey(g());
    });
  }

  // Both endings, with the ranking text over the last picture.
  for (uint8_t kind : {1, 2}) {
    g().highScores = {199999, 199999, 199999, 199999, 199999, 199999, 199999, 199999, 199999, 100000};
    g().endingKind = kind;
    g().score = 50000;
    g().stagesCleared = kind == 1 ? 5 : 6;
    Scene(kind == 1 ? "game-clear ending" : "conquest ending", {}, 340, [&] { EndingSequence(g()); });
  }

  EXPECT_EQ(scenes_, 11);
  std::string report;
  for (const std::string& f : failures_) report += f + "\n";
  EXPECT_TRUE(failures_.empty()) << report;

  // Every text on screen came from the English column (or is a number or the logo).
  for (const std::string& text : seen_) EXPECT_TRUE(AllowedInEnglish(text)) << "not in English: '" << text << "'";

  // And the scenes met every text of the table, so the layout above covers them all.
  for (int i = 0; i < kTextCount; ++i) {
    const std::string& en = Text(static_cast<TextId>(i), Language::English);
    const size_t mark = en.find('%');
    const std::string before = en.substr(0, mark);
    const std::string after = mark == std::string::npos ? "" : en.substr(mark + 1);
    const bool met = std::any_of(seen_.begin(), seen_.end(), [&](const std::string& s) {
      const size_t at = s.find(before);
      return at != std::string::npos && s.find(after, at + before.size()) != std::string::npos;
    });
    EXPECT_TRUE(met) << "no screen showed '" << en << "'";
  }
}

// Every text of both languages that stands inside a panel or a box of the design, drawn where
// the screen draws it, keeps its ink inside: the score table's columns on the white panel,
// the menu items on their highlight bars, the settings' values between their arrows, the
// overlay's words on its panels and bands. (The
// settings' items clear the arrows in English, which the screens above check; the Japanese
// "フレームレート" reaches under its "<" as the design lays it out.)
class TextBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.dataDir = kDataDir;
    std::string tmpl = (fs::temp_directory_path() / "soshojin_boxes_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    config.workDir = dir_.string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
  }
  void TearDown() override {
    SetLanguage(Language::Japanese);
    plat::Shutdown();
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(TextBoxes, EveryTextOfBothLanguagesStaysInsideItsBox) {
  struct Row {
    std::string what, text;
    int x, size, left, right;  // the box: ink from left to right, inclusive
  };
  // The arrows around a setting's value, as the settings page and the pause menu draw them.
  const auto between = [](int arrowX) {
    const InkBox lt = InkAt("<", arrowX, 0, 10), gt = InkAt(">", arrowX + 116, 0, 10);
    return std::pair<int, int>{lt.right + 1, gt.left - 1};
  };
  std::vector<std::string> failures;
  for (Language language : {Language::Japanese, Language::English}) {
    SetLanguage(language);
    std::vector<Row> rows;
    for (int rank = 1; rank <= 10; ++rank) {
      rows.push_back({"score table rank", Ordinal(rank), 75 + 8 * (1 - rank / 9), 10, 70, 220});
    }
    for (const std::string points : {"0", "99999"}) {
      rows.push_back({"score table points", TextWith(TextId::ScorePoints, points),
                      150 - 8 * static_cast<int>(points.size()), 10, 70, 220});
    }
    for (int stages = 0; stages <= 6; ++stages) {
      rows.push_back({"score table stages", StagesCleared(stages), 170, 10, 70, 220});
    }
    for (TextId id : {TextId::MenuStart, TextId::MenuSettings, TextId::MenuScores}) {
      for (int x : {77, 80, 85}) rows.push_back({"main menu item on its bar", Text(id), x, 18, 70, 220});
    }
    for (int p : {0, 1}) {
      const auto [valueLeft, valueRight] = between(166 - 50 * p);
      const int barLeft = 70 - 50 * p, barRight = 220 + 75 - 50 * p;
      const std::string where = p == 0 ? "settings page" : "pause menu";
      for (TextId id : {TextId::SettingFrameRate, TextId::SettingOutline, TextId::SettingHatch}) {
        for (int dx : {-2, 0, 3}) {
          rows.push_back({where + " item on its bar", Text(id), 80 - 50 * p + dx, 10, barLeft, barRight});
        }
      }
      rows.push_back({where + " last item on its bar", Text(p == 1 ? TextId::SettingResume : TextId::SettingDone),
                      80 - 50 * p + 3, 10, barLeft, barRight});
      for (TextId id : {TextId::FrameRate60, TextId::FrameRateVariable, TextId::FrameRate30, TextId::SettingOff,
                        TextId::SettingOn}) {
        rows.push_back({where + " value between its arrows", Text(id), 180 - 50 * p, 10, valueLeft, valueRight});
      }
    }
    // The overlay's panels and bands.
    const plat::OverlayTexts o = OverlayTextsFor(language);
    for (const std::string& meaning : o.gameKeys) rows.push_back({"help: a game key", meaning, 138, 9, 138, 289});
    for (const auto& [key, meaning] : o.otherKeys) {
      rows.push_back({"help: a key's name", key, 18, 9, 18, 137});
      rows.push_back({"help: a key", meaning, 138, 9, 138, 289});
    }
    rows.push_back({"help: its title", o.helpTitle, 18, 12, 10, 289});
    rows.push_back({"help: how it closes", o.helpClose, 18, 9, 10, 289});
    rows.push_back({"volume: its title", o.volumeTitle, 50, 12, 42, 257});
    for (const std::string& line : {o.music, o.effects})
      rows.push_back({"volume: a line", "> " + line, 50, 10, 42, 139});
    rows.push_back({"volume: its keys", o.volumeHint, 50, 8, 42, 257});
    for (const std::string& meaning : o.gameKeys) rows.push_back({"keys: a game key", meaning, 18, 9, 18, 139});
    rows.push_back({"keys: its title", o.keysTitle, 18, 12, 10, 289});
    rows.push_back({"keys: asking", o.pressKey, 140, 9, 140, 285});
    rows.push_back({"keys: the defaults", o.resetKeys, 18, 9, 15, 285});
    for (const std::string& line : {o.keysHint, o.keysClash})
      rows.push_back({"keys: a line below", line, 18, 9, 10, 289});
    for (const std::string& note :
         {o.keysWindowOnly, o.titleHint, o.releaseKeys, plat::FillMark(o.saved, "soshojin-20270102-160000.png")}) {
      rows.push_back({"a note on its band", note, 8, 10, 0, 299});
    }
    for (const Row& r : rows) {
      const InkBox ink = InkAt(r.text, r.x, 0, r.size);
      if (ink.Empty() || (ink.left >= r.left && ink.right <= r.right)) continue;
      failures.push_back(std::string(LanguageCode(language)) + " " + r.what + ": '" + r.text + "' at x " +
                         std::to_string(r.x) + " has ink " + std::to_string(ink.left) + ".." +
                         std::to_string(ink.right) + ", its box " + std::to_string(r.left) + ".." +
                         std::to_string(r.right));
    }
  }
  std::string report;
  for (const std::string& f : failures) report += f + "\n";
  EXPECT_TRUE(failures.empty()) << report;
}

}  // namespace
