// The game session: the stage-select screen between stages, with its introductions, the
// special-alert announcement and the conquest sequence; then the chosen stage or the ending.
#include <algorithm>
#include <memory>
#include <string>

#include "frontend/ending.h"
#include "frontend/game_session.h"
#include "frontend/key_waits.h"
#include "frontend/stage_select.h"
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/geometry.h"
#include "shell/input.h"
#include "shell/numeric.h"
#include "shell/screens.h"
#include "shell/sound.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

// bars applies while specialAlert is 0 and alertBars otherwise; both become the length of a row of
// "|" characters, so stage 0 shows two strokes normally and eight under the alert.
struct StageInfo {
  int bars;
  int alertBars;
  bool conditions;  // reflecting walls and fast scroll
};

const StageInfo kStageInfo[6] = {
    {2, 8, false}, {3, 9, false}, {4, 10, true}, {6, 12, false}, {8, 8, true}, {13, 13, false},
};

// Without conditions the result is empty, and DrawSelectionTexts still draws the mark in front of
// it when no alert is on.
std::string FirstCondition(const StageInfo& info) {
  return info.conditions ? Text(TextId::ConditionReflectingWalls) : std::string();
}
std::string SecondCondition(const StageInfo& info) {
  return info.conditions ? Text(TextId::ConditionFastScroll) : std::string();
}

void ShowFrame(GameState& g) {
  DrawWipe(g);
  MeasureFrameRate(g);
  PresentFrame(g);
}

void DrawAlertText(GameState& g) {
  DrawText(g, Text(TextId::ConditionMark) + Text(TextId::SpecialAlert), 90, 310, 10, 12);
}

// Two sets of widening rings, the second 40 steps behind, fading to white.
void DrawAnnouncementRings(GameState& g, int j, float cx, float cy, bool red) {
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawMask;
  back.penWidth = 5;
  for (int k = 0; k <= 1; ++k) {
    // m is the age of the set, held at 0 until the set starts. At j = 120 the first set has m =
    // 120 and radii 900, 720 and 600, the second m = 80 and radii 400, 320 and 266.7.
    double m = std::max(j - 40 * k, 0);
    double r = (m / 2) * (m / 8);
    if (r == 0) continue;
    // The cap is needed because 3.25 * m passes 255 from m = 79 on; from there the rings are plain
    // white.
    int c = std::min<int>(num::StoreInteger(3.25 * m), 255);
    plat::Color colour = red ? plat::Rgb(255, c, c) : plat::Rgb(c, c, 255);
    plat::Circle(back, cx, cy, static_cast<float>(r), colour);
    plat::Circle(back, cx, cy, static_cast<float>((m / 2) * (m / 10)), colour);
    plat::Circle(back, cx, cy, static_cast<float>((m / 2) * (m / 12)), colour);
  }
  back.penWidth = 1;
}

// Expects wipeStep at 400, as GameSession sets it, and opens the wipe completely before anything
// is announced. The animation loops advance by frameStep, so they cover the same range in fewer
// frames when the step is larger.
void Introduction(GameState& g) {
  while (g.wipeStep != 0) {
    WaitShow(g);
    LoopMusic(g);
    WipeOpenStep(g);
    DrawStageSelect(g, 0, 0);
    ShowFrame(g);
  }
  if (g.endingKind != 2) {
    for (int j = g.frameStep; j <= 40; j += g.frameStep) {
      WaitShow(g);
      LoopMusic(g);
      // The counter passed on wraps to 0 at j = 40, so with a step of 1 or 2 the last frame shows
      // the resting picture.
      DrawStageSelect(g, static_cast<uint8_t>(j % 40), 0);
      ShowFrame(g);
    }
  }
  // Holds only while stage 4 is still in state 2; once five stages are cleared, specialAlert must
  // be set as well.
  bool alertJustRaised = (g.specialAlert != 0 || g.stagesCleared != 5) && g.stageState[4] == 2 && g.endingKind != 2;
  if (alertJustRaised) {
    for (int j = g.frameStep - 1; j <= 120; j += g.frameStep) {
      WaitShow(g);
      LoopMusic(g);
      DrawStageSelect(g, 0, 0);
      DrawAnnouncementRings(g, j, 150, 315, true);
      // Blinks in blocks of 20 steps: shown for j from 0 to 19, hidden from 20 to 39, and so on.
      if ((j / 20) % 2 == 0) DrawAlertText(g);
      PresentFrame(g);
    }
    for (int j = g.frameStep; j <= 40; j += g.frameStep) {
      WaitShow(g);
      // Continues the counter in a second range, 41 to 79 and finally 40, apart from the 0 to 39
      // used above.
      DrawStageSelect(g, static_cast<uint8_t>((j % 40) + 40), 0);
      DrawWipe(g);
      MeasureFrameRate(g);
      DrawAlertText(g);
      PresentFrame(g);
    }
  } else if (g.endingKind == 2) {
    plat::Surface& back = g.PicBack;
    for (int j = g.frameStep - 1; j <= 120; j += g.frameStep) {
      WaitShow(g);
      DrawStageSelect(g, 0, 0);
      DrawAnnouncementRings(g, j, 150, 150, false);
      PresentFrame(g);
    }
    // Two boxes grow outwards from x = 150 and cover the 300 pixel width at j = 150.
    for (int j = 3 * g.frameStep - 3; j <= 150; j += 3 * g.frameStep) {
      WaitShow(g);
      DrawStageSelect(g, 0, 0);
      back.drawMode = plat::kDrawCopy;
      back.penWidth = 1;
      plat::Box(back, 150 - j, 0, 150, 400, plat::Rgb(230, 230, 230), true);
      plat::Box(back, 150, 0, 150 + j, 400, plat::Rgb(230, 230, 230), true);
      PresentFrame(g);
    }
    // The cover shrinks towards y = 150 over the changed picture. Its lower edge rises at once,
    // but its upper edge starts at -100 and enters the screen only after j = 100. The final
    // argument 1 matches what the conquest ending passes, so the ending carries on from the same
    // picture.
    for (int j = 3 * g.frameStep - 3; j <= 250; j += 3 * g.frameStep) {
      WaitShow(g);
      DrawStageSelect(g, 0, 1);
      back.drawMode = plat::kDrawCopy;
      back.penWidth = 1;
      plat::Box(back, 0, j - 100, 300, 150, plat::Rgb(230, 230, 230), true);
      plat::Box(back, 0, 150, 300, 400 - j, plat::Rgb(230, 230, 230), true);
      PresentFrame(g);
    }
  }
  // Must come last: the announcement test above looks for state 2, and turning it into 3 keeps the
  // next visit from repeating it.
  for (uint8_t& state : g.stageState) {
    if (state == 2) state = 3;
  }
}

void DrawSelectionTexts(GameState& g) {
  const StageInfo& info = kStageInfo[g.stageIndex % 6];
  if (g.specialAlert == 0) {
    DrawText(g, Text(TextId::ConditionMark) + FirstCondition(info), 90, 310, 10, 9);
    DrawText(g, Text(TextId::ConditionMark) + SecondCondition(info), 90, 325, 10, 9);
  } else {
    DrawAlertText(g);
    DrawText(g, FirstCondition(info), 90, 325, 10, 9);
    DrawText(g, SecondCondition(info), 90, 340, 10, 9);
  }
  int bars = g.specialAlert == 0 ? info.bars : info.alertBars;
  DrawText(g, Text(TextId::Difficulty) + std::string(static_cast<size_t>(bars), '|'), 50, 280, 12, 1);
  DrawText(g, Text(TextId::PressSpace), 25, 350, 18, 0);
  // Drawn twice, one pixel apart, so that the second copy stands on a shadow.
  std::string ships = Text(TextId::StatusLives, g.lives);
  DrawText(g, ships, 241, 360, 10, 15);
  DrawText(g, ships, 240, 360, 10, 1);
}

// The game put back as the title left it; the clock's fields go on from where they are (the
// title closes the stage select's music).
void RestoreAsTitleLeftIt(GameState& g, const GameState& before) {
  // The assignment below overwrites the whole state, so the running clock values have to be copied
  // out first.
  const GameState now = g;
  g = before;
  g.lastFrameTick = now.lastFrameTick;
  g.fpsClock = now.fpsClock;
  g.fpsFrames = now.fpsFrames;
  g.frameCounter6 = now.frameCounter6;
}

}  // namespace

// A step of 4 is one node back modulo 5 without going negative: from node 0 it gives 4. At least
// one stage must have state 0, or the loop does not end; SelectionKeys ensures this by not calling
// it at five cleared stages.
void StepToOpenStage(GameState& g, int step) {
  do {
    g.selectedNode = static_cast<uint8_t>((g.selectedNode + step) % 5);
    g.stageIndex = kNodeOfStage[g.selectedNode];
  } while (g.stageState[g.stageIndex] != 0);
}

void SelectionKeys(GameState& g, uint8_t& keyDelay, bool left, bool right) {
  if (keyDelay != 0) keyDelay = num::StoreByte(MaxSingle(static_cast<float>(keyDelay - g.frameStep), 0));
  // Read once, before either key acts, so left does not block right in the same call. A held key
  // repeats after 15 frame steps; with a step of 2 that is the eighth call, as the count stops at
  // 0.
  bool wasFree = keyDelay == 0;
  if (left && wasFree && g.stagesCleared != 5) {
    StepToOpenStage(g, 4);
    keyDelay = 15;
  }
  if (right && wasFree && g.stagesCleared != 5) {
    StepToOpenStage(g, 1);
    keyDelay = 15;
  }
}

Screen GameSession(GameState& g) {
  // Before the first stage, Escape takes the player back to the title with the game as the
  // title left it; after a cleared stage it would throw the game away, so it does nothing.
  const bool canLeave = g.stagesCleared == 0 && g.endingKind == 0;
  std::unique_ptr<GameState> asTitleLeftIt;
  // Taken before anything below changes the state; it stays null when leaving is not allowed, and
  // the only dereference is guarded by canLeave.
  if (canLeave) asTitleLeftIt = std::make_unique<GameState>(g);
  // The alias has to be free before the next open can use it again.
  SendCommand("close BGM");
  if (g.endingKind == 0) {
    SendCommand("open midi/sselect.mid alias BGM");
    SendCommand("set BGM time format song pointer");
    // Song pointer positions count sixteenth notes, so a specialAlert of 1 starts the music 144
    // sixteenths in, and 0 at the beginning.
    SendCommand("play BGM notify from " + std::to_string(g.specialAlert * 144));
  }
  AnnounceScreen(ScreenKind::Waiting);
  plat::NameFrames(plat::FrameWord::Part, "stage-select");
  // 400 is fully closed and 0 fully open.
  g.wipeStep = 400;
  g.scrollY = -1;
  // kNodeOfStage is read here from stage to node and elsewhere from node to stage, so the table
  // must be its own inverse.
  g.selectedNode = kNodeOfStage[g.stageIndex % 6];
  WaitWhileSpaceHeld();
  if (g.stagesCleared != 0) Introduction(g);
  if (g.endingKind != 0) {
    EndingSequence(g);
    return Screen::Title;
  }

  uint8_t keyDelay = 0;
  for (;;) {
    int16_t period = PlayPeriod(g);
    WaitFrame(g, period);
    LoopMusic(g);
    WipeOpenStep(g);
    bool left = KeyPressed(plat::VK_LEFT);
    bool right = KeyPressed(plat::VK_RIGHT);
    const bool up = KeyPressed(kCursorUpKey);
    const bool down = KeyPressed(kCursorDownKey);
    SelectionKeys(g, keyDelay, left || up, right || down);
    DrawStageSelect(g, 0, 0);
    DrawSelectionTexts(g);
    ShowFrame(g);
    // A choice counts only once the wipe is fully open, though the selection can already move and
    // Escape already works.
    if (ChooseKeyPressed() && g.wipeStep == 0) break;
    if (canLeave && KeyPressed(kLeaveSelectKey)) {
      RestoreAsTitleLeftIt(g, *asTitleLeftIt);
      return Screen::Title;
    }
  }

  g.PicBack.drawMode = plat::kDrawMask;
  g.stageIndex = kNodeOfStage[g.selectedNode];
  WaitUntilChoiceKeysReleased();
  WaitUntilChoiceKeysReleased();
  // The stage select is not drawn again here; the closing wipe goes over the picture left by the
  // last frame.
  while (g.wipeStep != 400) {
    int16_t period = PlayPeriod(g);
    WaitFrame(g, period);
    WipeCloseStep(g);
    DrawWipe(g);
    PresentFrame(g);
  }
  WaitUntilChoiceKeysReleased();
  WaitUntilChoiceKeysReleased();
  return Screen::Stage;
}
