// The arrows of the settings line under the cursor, measured on the drawn page: they stand
// clear of every value of that line and wholly on screen, in the title and the pause menu,
// in either language.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frontend/title_menu.h"
#include "platform/surface.h"
#include "shell/game_state.h"
#include "shell/texts.h"

namespace {

// The columns of one colour class of ink in the row band, as a run from first to last.
struct Span {
  int left = 1000, right = -1;
  bool Empty() const { return right < left; }
  void Add(int x) {
    left = std::min(left, x);
    right = std::max(right, x);
  }
};

struct Row {
  Span value, leftArrow, rightArrow;
  bool arrowInkOverValue = false;
};

// On a black backdrop the page has white highlight rows, a blue (0, 0, 255) value and the
// yellow and red arrows: a pixel bluer than it is red belongs to the value, one redder than
// it is blue to an arrow; black and white are neither.
Row MeasureRow(const plat::Surface& s, int cursor, int firstColumn) {
  Row row;
  const int top = 172 + 35 * cursor - 2, bottom = 190 + 35 * cursor - 1;  // above the blue bottom edge
  Span arrows;
  for (int y = top; y < bottom; ++y) {
    for (int x = firstColumn; x < 300; ++x) {
      const plat::Color c = s.Get(x, y);
      if (plat::BlueOf(c) > plat::RedOf(c)) row.value.Add(x);
      if (plat::RedOf(c) > plat::BlueOf(c)) arrows.Add(x);
    }
  }
  for (int y = top; y < bottom; ++y) {
    for (int x = firstColumn; x < 300; ++x) {
      const plat::Color c = s.Get(x, y);
      if (plat::RedOf(c) <= plat::BlueOf(c)) continue;
      if (x < row.value.left) row.leftArrow.Add(x);
      else if (x > row.value.right) row.rightArrow.Add(x);
      else row.arrowInkOverValue = true;
    }
  }
  return row;
}

TEST(MenuArrows, FrameEveryValueWithClearanceAndStayOnScreen) {
  auto g = std::make_unique<GameState>();
  g->PicBack.SetSize(302, 402);
  struct Setting {
    int cursor;
    int values;
    uint8_t GameState::*field;
  } settings[] = {
      {0, 3, &GameState::frameRateMode}, {1, 2, &GameState::bulletOutline}, {2, 2, &GameState::backgroundHatch}};
  for (Language language : {Language::Japanese, Language::English}) {
    SetLanguage(language);
    for (uint8_t pause = 0; pause <= 1; ++pause) {
      for (const Setting& setting : settings) {
        for (int v = 0; v < setting.values; ++v) {
          g->PicBack.Fill(0);
          g->frameRateMode = g->bulletOutline = g->backgroundHatch = 0;
          (*g).*setting.field = static_cast<uint8_t>(v);
          MenuState m{1, static_cast<uint8_t>(setting.cursor), 0};
          DrawMenuPage(*g, m, pause);
          // Right of the item names and of the highlight's blue left edge.
          const Row row = MeasureRow(g->PicBack, setting.cursor, 150 - 50 * pause);
          const std::string where = std::string(LanguageCode(language)) + ", pause " + std::to_string(pause) +
                                    ", line " + std::to_string(setting.cursor) + ", value " + std::to_string(v);
          ASSERT_FALSE(row.value.Empty()) << where;
          ASSERT_FALSE(row.leftArrow.Empty()) << where;
          ASSERT_FALSE(row.rightArrow.Empty()) << where;
          EXPECT_FALSE(row.arrowInkOverValue) << where;
          EXPECT_GE(row.value.left - row.leftArrow.right - 1, 2) << where << ": '<' too close";
          EXPECT_GE(row.rightArrow.left - row.value.right - 1, 2) << where << ": '>' too close";
          EXPECT_LE(row.rightArrow.right, 298 - 50 * pause) << where << ": '>' off the screen";
        }
      }
    }
  }
  SetLanguage(Language::Japanese);
}

}  // namespace
