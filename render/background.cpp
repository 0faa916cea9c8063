// The first layer of every stage frame: the scrolling background, the corridor's rails and
// rungs, the gate doors and, when chosen in the settings, the hatch laid over all of them.
#include "render/draw.h"
#include "render/sprite.h"
#include "shell/geometry.h"

namespace {

void DrawTiles(GameState& g, int32_t t) {
  plat::BitBlt(g.PicBack, 0, t, 300, 400, g.PicBG, 0, 0, plat::SRCCOPY);
  plat::BitBlt(g.PicBack, 0, t - 400, 300, 400, g.PicBG, 0, 0, plat::SRCCOPY);
}

// Ten 1-pixel rails on each side, and two rungs of five lines 200 pixels apart that move with
// the picture. Both stop at the lower edge of the start gate while it is on screen.
void DrawRailsAndRungs(GameState& g, int32_t t) {
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawCopy;
  back.penWidth = 1;
  const plat::Color side = static_cast<plat::Color>(g.sideLineColor);
  const plat::Color band = static_cast<plat::Color>(g.bandLineColor);
  const float gateBottom = g.scrollY + 150;
  const float bottom = MinSingle(gateBottom, 400);
  for (int i = 0; i <= 9; ++i) {
    plat::Line(back, static_cast<float>(2 * i), 0, static_cast<float>(2 * i), bottom, side);
    plat::Line(back, static_cast<float>(280 + 2 * i), 0, static_cast<float>(280 + 2 * i), bottom, side);
    const int16_t base = num::ClampInteger(static_cast<long long>(t) + 200 * i);
    if (static_cast<double>(gateBottom) >=
        static_cast<double>(num::Mod(static_cast<long long>(t) + 200 * i - 51, 400))) {
      for (int line = 0; line < 5; ++line) {
        const float y = static_cast<float>(num::Mod(base - 50 - 2 * line, 400));
        plat::Line(back, 20, y, 280, y, band);
      }
    }
  }
  back.drawMode = plat::kDrawMask;
}

// The start gate scrolls away with the background; near the end a gate comes down from the
// top with the boss trigger line.
void DrawGate(GameState& g) {
  int32_t gy;
  if (g.scrollY < 400) {
    gy = render::Round(g.scrollY);
  } else if (g.bossTriggerY > -150) {
    gy = render::Round(g.bossTriggerY);
  } else {
    return;
  }
  plat::BitBlt(g.PicBack, -g.gateOpen, gy, 150, 150, g.PicGate, 0, 0, plat::SRCCOPY);
  plat::BitBlt(g.PicBack, 150 + g.gateOpen, gy, 150, 150, g.PicGate, 150, 0, plat::SRCCOPY);
}

}  // namespace

void DrawBackground(GameState& g) {
  const int32_t t = static_cast<int32_t>(num::Mod(render::Round(g.scrollY), 400));
  DrawTiles(g, t);
  DrawRailsAndRungs(g, t);
  DrawGate(g);
  if (g.backgroundHatch == 1) plat::BitBlt(g.PicBack, 0, 0, 300, 400, g.PicHatch, 0, 0, plat::SRCAND);
}
