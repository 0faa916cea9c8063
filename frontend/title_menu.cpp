// The title menu and, in pause mode, the settings page over the frozen stage.
#include "frontend/title_menu.h"

#include <string>

#include "frontend/key_waits.h"
#include "frontend/score_table.h"
#include "frontend/title.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "shell/frame.h"
#include "shell/geometry.h"
#include "shell/input.h"
#include "shell/numeric.h"
#include "shell/replay_hooks.h"
#include "shell/sound.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

const TextId kMainItems[3] = {TextId::MenuStart, TextId::MenuSettings, TextId::MenuScores};
const TextId kSettingItems[3] = {TextId::SettingFrameRate, TextId::SettingOutline, TextId::SettingHatch};
const TextId kFrameRateTexts[3] = {TextId::FrameRate60, TextId::FrameRateVariable, TextId::FrameRate30};
const TextId kOnOffTexts[2] = {TextId::SettingOff, TextId::SettingOn};

using Menu = MenuState;

void DrawBackdrop(GameState& g, uint8_t pauseMode) {
  if (pauseMode == 0) {
    DrawTitle(g);
    return;
  }
  // The frozen stage, greyed by light lines on every even row; the music loops on.
  DrawBackground(g);
  uint8_t skipPresent = 1;
  FinishFrame(g, skipPresent);
  plat::Surface& back = g.PicBack;
  back.penWidth = 1;
  back.drawMode = plat::kDrawCopy;
  for (int y = 0; y <= 400; y += 2) plat::Line(back, 0, y, 300, y, plat::Rgb(220, 220, 220));
  LoopMusic(g);
}

// Row k counts from the title page's first item, so the settings page, which has one item more,
// starts a row higher at k = -1. In the pause p is 1 and shifts the box 50 pixels left.
void DrawHighlight(GameState& g, const Menu& m, int p) {
  plat::Surface& back = g.PicBack;
  int k = m.cursor - m.page;
  // Rounds the top down to an even row: k = 0 gives 204, k = 1 gives 240. Adding p in the pause
  // puts the white lines on odd rows, between the backdrop's grey even ones.
  int t = ((35 * k + 205) / 2) * 2;
  float left = static_cast<float>(70 - 50 * p);
  float right = static_cast<float>(220 + 75 * m.page - 50 * p);
  for (int y = t + p; y <= t + p + 20; y += 2) plat::Line(back, left, y, right, y, plat::Rgb(255, 255, 255));
  const plat::Color blue = plat::Rgb(100, 100, 255);
  float bottom = static_cast<float>(35 * k + 225);
  plat::Line(back, left, t, left, bottom, blue);
  plat::Line(back, left + 1, t, left + 1, bottom, blue);
  for (int y = 35 * k + 225; y <= 35 * k + 227; ++y) plat::Line(back, left, y, right, y, blue);
}

// The "<" and ">" around the value under the cursor. Our font's space is far narrower than
// the half-em the arrows were laid out with, so the ">" stands a fixed distance from the "<":
// clear of the longest value ("30～60FPS可変") and still on screen in the title menu.
constexpr int16_t kArrowSpan = 116;

void DrawArrows(GameState& g, int16_t x, int16_t y, uint8_t colour) {
  DrawText(g, "<", x, y, 10, colour);
  DrawText(g, ">", static_cast<int16_t>(x + kArrowSpan), y, 10, colour);
}

void DrawItems(GameState& g, const Menu& m, int p) {
  if (m.page == 0) {
    for (int j = 0; j < 3; ++j) {
      int16_t y = static_cast<int16_t>(200 + 35 * j);
      // The white and light grey copies go first, so that the dark text stays on top and the
      // chosen item looks raised.
      if (j == m.cursor) {
        DrawText(g, Text(kMainItems[j]), 77, y, 18, 15);
        DrawText(g, Text(kMainItems[j]), 85, y, 18, 7);
      }
      DrawText(g, Text(kMainItems[j]), 80, y, 18, 8);
    }
    return;
  }
  for (int j = 0; j < 4; ++j) {
    std::string text = Text(j < 3 ? kSettingItems[j] : p == 1 ? TextId::SettingResume : TextId::SettingDone);
    int16_t y = static_cast<int16_t>(172 + 35 * j);
    if (j == m.cursor) {
      DrawText(g, text, static_cast<int16_t>(78 - 50 * p), y, 10, 15);
      DrawText(g, text, static_cast<int16_t>(83 - 50 * p), y, 10, 7);
    }
    DrawText(g, text, static_cast<int16_t>(80 - 50 * p), y, 10, 8);
  }
  int16_t x = static_cast<int16_t>(180 - 50 * p);
  // The remainders keep the indexes inside the text tables whatever values the settings hold.
  DrawText(g, Text(kFrameRateTexts[g.frameRateMode % 3]), x, 172, 10, 9);
  DrawText(g, Text(kOnOffTexts[g.bulletOutline % 2]), x, 207, 10, 9);
  DrawText(g, Text(kOnOffTexts[g.backgroundHatch % 2]), x, 242, 10, 9);
  // The fourth row is a command without a value, so it gets no arrows.
  if (m.cursor != 3) {
    int16_t y = static_cast<int16_t>(172 + 35 * m.cursor);
    DrawArrows(g, static_cast<int16_t>(166 - 50 * p), y, 14);
    DrawArrows(g, static_cast<int16_t>(168 - 50 * p), y, 12);
  }
}

void TakeChoice(GameState& g, Menu& m, uint8_t pauseMode) {
  // A leaving choice keeps the delay at 0, because TitleMenu tests for that once the frame is
  // presented; a delay set here would keep the menu open.
  if (!IsLeavingChoice(m, pauseMode)) m.keyDelay = 20;
  if (m.page == 0 && m.cursor == 1) {
    m.cursor = 0;
    m.page = 1;
  } else if (m.page == 0 && m.cursor == 2) {
    m.page = 2;
  } else if (m.page == 1 && m.cursor == 0) {
    g.frameRateMode = static_cast<uint8_t>((g.frameRateMode + 1) % 3);
  } else if (m.page == 1 && m.cursor == 1) {
    g.bulletOutline = static_cast<uint8_t>((g.bulletOutline + 1) % 2);
  } else if (m.page == 1 && m.cursor == 2) {
    g.backgroundHatch = static_cast<uint8_t>((g.backgroundHatch + 1) % 2);
  } else if ((m.page == 2 || (m.page == 1 && m.cursor == 3)) && pauseMode == 0) {
    // Reached from the title only: in the pause the fourth item is a leaving choice, and TitleMenu
    // returns on it.
    m.cursor = 0;
    m.page = 0;
  }
}

}  // namespace

void DrawMenuPage(GameState& g, const MenuState& m, uint8_t pauseMode) {
  if (m.page == 2) {
    DrawScoreTable(g);
    return;
  }
  DrawHighlight(g, m, pauseMode);
  DrawItems(g, m, pauseMode);
}

bool IsLeavingChoice(const MenuState& m, uint8_t pauseMode) {
  return (m.page == 0 && m.cursor == 0) || (pauseMode == 1 && m.page == 1 && m.cursor == 3);
}

void MenuKeys(GameState& g, MenuState& m, uint8_t pauseMode, bool left, bool right, bool space) {
  // Clamped before the byte is stored, since a delay of 1 less a frame step of 2 is negative. At
  // step 2 a delay of 15 lasts 8 frames.
  m.keyDelay = num::StoreByte(MaxSingle(static_cast<float>(m.keyDelay - g.frameStep), 0));
  if (pauseMode == 1) m.page = 1;
  // Page 0 has 3 items and page 1 has 4. On the score page the cursor still moves over 5 unseen
  // places, which does no harm because a choice there leads back to page 0 wherever it stands.
  int wrap = m.page + 3;
  if (left && m.keyDelay == 0) {
    // Adding wrap - 1 steps back by one without going below zero: on page 1, cursor 0 becomes (0 +
    // 3) % 4 = 3.
    m.cursor = static_cast<uint8_t>((m.cursor + 2 + m.page) % wrap);
    m.keyDelay = 15;
  }
  if (right && m.keyDelay == 0) {
    m.cursor = static_cast<uint8_t>((m.cursor + 1) % wrap);
    m.keyDelay = 15;
  }
  // A cursor move in the same frame has just set the delay, so it wins over the choice.
  if (space && m.keyDelay == 0) TakeChoice(g, m, pauseMode);
}

void TitleMenu(GameState& g, uint8_t pauseMode) {
  Menu m;
  AnnounceScreen(pauseMode == 0 ? ScreenKind::TitleMenu : ScreenKind::PauseMenu);
  if (pauseMode == 0) plat::ShowOverlayNote(plat::OverlayNote::TitleHint, true);
  WaitWhileSpaceHeld();
  uint32_t lastKeyAt = plat::ClockMs();
  bool ignoreHeldKeys = false;  // the key that ended the demo does nothing here
  bool demoDue = false;
  for (;;) {
    // The demo starts before the frame's wait: its own first frame waits for its period, so
    // the picture never stands for two waits in a row.
    if (demoDue) {
      demoDue = false;
      TheReplayHooks().playDemo(g);
      AnnounceScreen(ScreenKind::TitleMenu);
      // Without a fresh start the idle time would still be over, and the demo could fall due again
      // in this same frame.
      lastKeyAt = plat::ClockMs();
      ignoreHeldKeys = true;
    }
    int16_t period = PlayPeriod(g);
    WaitFrame(g, period);
    // Up and Down move the cursor as Left and Right do, Return chooses as Space does.
    bool left = KeyPressed(plat::VK_LEFT);
    bool right = KeyPressed(plat::VK_RIGHT);
    bool space = KeyPressed(plat::VK_SPACE);
    const bool up = KeyPressed(kCursorUpKey);
    const bool down = KeyPressed(kCursorDownKey);
    const bool enter = KeyPressed(plat::VK_RETURN);
    left = left || up;
    right = right || down;
    space = space || enter;
    // Noted before the keys are dropped below, so a key still held after the demo counts as
    // activity.
    if (left || right || space) lastKeyAt = plat::ClockMs();
    if (ignoreHeldKeys) {
      // Stays set until one frame finds all of these keys released; the next press then counts.
      ignoreHeldKeys = left || right || space;
      left = right = space = false;
    }
    if (pauseMode == 0 && TheReplayHooks().playDemo && plat::ClockMs() - lastKeyAt >= kDemoAfterIdleMs) {
      demoDue = true;
    }
    MenuKeys(g, m, pauseMode, left, right, space);

    DrawBackdrop(g, pauseMode);
    DrawMenuPage(g, m, pauseMode);
    DrawText(g, Text(TextId::MenuPressSpace), 80, 330, 12, 8);
    MeasureFrameRate(g);
    PresentFrame(g);

    // Tested after the frame is shown. A cursor move has set the delay to 15, so Space cannot
    // leave through an item reached in this same frame.
    if (!ignoreHeldKeys && ChooseKeyPressed() && m.keyDelay == 0 && IsLeavingChoice(m, pauseMode)) {
      // Waits until Space, V and X are all up, so that the next screen does not take this press as
      // its own.
      WaitForChoiceKey();
      WaitUntilChoiceKeysReleased();
      // The stage's drawing expects the back buffer's resting pen state.
      g.PicBack.drawMode = plat::kDrawMask;
      g.PicBack.penWidth = 1;
      plat::ShowOverlayNote(plat::OverlayNote::TitleHint, false);
      AnnounceScreen(pauseMode == 0 ? ScreenKind::Waiting : ScreenKind::Stage);
      return;
    }
  }
}
