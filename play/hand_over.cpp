// "Press space key" and the hand-over to the next screen.
#include "platform/platform.h"
#include "play/stage_rules.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/numeric.h"
#include "shell/text.h"
#include "shell/texts.h"

void PressSpaceKey(GameState& g) {
  int16_t pause = 1000;
  WaitFrame(g, pause);
  DrawText(g, Text(TextId::PressSpace), 25, 350, 18, 0);
  PresentFrame(g);
  AnnounceScreen(ScreenKind::Waiting);
  // A Space still held from the play does not count: it must be released and pressed again.
  while (ChooseKeyPressed()) plat::KeyWaitPoll();
  while (!ChooseKeyPressed()) plat::KeyWaitPoll();
}

Screen HandOver(GameState& g) {
  // Deliberate: game over is decided by the ships alone, as for the closing screen: a shield
  // that has refilled while the last ship was lost must not turn a game over into a cleared stage.
  if (g.lives == 0) return Screen::Title;
  g.stageState[g.stageIndex] = 1;
  g.stagesCleared = num::ClampByte(g.stagesCleared + 1);
  if (g.specialAlert == 0 && g.stagesCleared == 5) {
    g.endingKind = 1;
  } else if (g.stagesCleared == 6) {
    g.endingKind = 2;
  } else {
    if (g.stageIndex == 4) g.specialAlert = 1;
    if (g.stagesCleared == 5) g.stageIndex = 5;
    // The next open stage of the first five.
    // Deliberate: bounded, so that a state with none open cannot loop for ever.
    for (int tries = 0; tries < 6 && g.stageState[g.stageIndex] != 0; ++tries) {
      g.stageIndex = static_cast<uint8_t>(num::Mod(g.stageIndex + 1, 5));
    }
  }
  return Screen::Session;
}
