// The title sequence: the logo uncovered by the wipe, the title menu, the wipe out and the
// new-game reset, then the game session.
#include "frontend/title.h"

#include "frontend/new_game.h"
#include "frontend/title_menu.h"
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/geometry.h"
#include "shell/input.h"
#include "shell/numeric.h"
#include "shell/sound.h"
#include "shell/text.h"

void DrawTitle(GameState& g) {
  plat::Surface& back = g.PicBack;
  back.penWidth = 1;
  back.drawMode = plat::kDrawCopy;
  for (int y = 1; y <= 399; y += 2) plat::Line(back, 0, y, 300, y, plat::Rgb(220, 220, 220));
  for (int y = 0; y <= 400; y += 2) plat::Line(back, 0, y, 300, y, plat::Rgb(200, 200, 200));
  // An embossed logo: white and light grey copies beside the dark grey one on top.
  DrawText(g, "蒼 翔 陣", 55, 50, 36, 15);
  DrawText(g, "蒼 翔 陣", 68, 50, 36, 7);
  DrawText(g, "蒼 翔 陣", 60, 50, 36, 8);
}

Screen TitleSequence(GameState& g) {
  SendCommand("close BGM");
  AnnounceScreen(ScreenKind::Waiting);
  plat::NameFrames(plat::FrameWord::Part, "title");
  g.wipeStep = 400;
  do {
    int16_t period = ShowPeriod(g);
    WaitFrame(g, period);
    WipeOpenStep(g);
    DrawTitle(g);
    DrawWipe(g);
    MeasureFrameRate(g);
    PresentFrame(g);
  } while (g.wipeStep != 0);

  TitleMenu(g, 0);

  while (g.wipeStep != 400) {
    int16_t period = ShowPeriod(g);
    WaitFrame(g, period);
    WipeCloseStep(g);
    DrawWipe(g);
    MeasureFrameRate(g);
    PresentFrame(g);
  }
  ResetForNewGame(g);
  return Screen::Session;
}
