// Placeholder title screen until the front end lands: the title picture, uncovered.
#include "frontend/title.h"

#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/sound.h"
#include "shell/text.h"

void DrawTitle(GameState& g) {
  plat::Surface& back = g.PicBack;
  back.penWidth = 1;
  back.drawMode = plat::kDrawCopy;
  for (int y = 1; y <= 399; y += 2) plat::Line(back, 0, y, 300, y, plat::Rgb(220, 220, 220));
  for (int y = 0; y <= 400; y += 2) plat::Line(back, 0, y, 300, y, plat::Rgb(200, 200, 200));
  DrawText(g, "蒼 翔 陣", 55, 50, 36, 15);
  DrawText(g, "蒼 翔 陣", 68, 50, 36, 7);
  DrawText(g, "蒼 翔 陣", 60, 50, 36, 8);
}

Screen TitleSequence(GameState& g) {
  SendCommand("close BGM");
  g.wipeStep = 0;
  for (;;) {
    int16_t period = ShowPeriod(g);
    WaitFrame(g, period);
    DrawTitle(g);
    MeasureFrameRate(g);
    PresentFrame(g);
  }
}
