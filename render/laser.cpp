// One enemy laser beam: a fan of parallel lines along its heading, white in the middle and
// greyer towards the edges, widening by a line every two frame steps since it opened.
#include <vector>

#include "platform/core/exact_math.h"
#include "render/draw.h"
#include "render/sprite.h"
#include "shell/geometry.h"

void DrawLaser(GameState& g, int32_t& k) {
  const float w = g.laserWidth[k];
  const int16_t d = g.laserDuration[k];
  const int16_t t = g.laserTimer[k];
  if (w == 0 || t == 0) return;
  const double x = g.laserOrigin[k].x;
  const double y = g.laserOrigin[k].y;
  plat::Surface& back = g.PicBack;
  back.drawMode = plat::kDrawCopy;
  // While the beam is fresh only every second line is drawn, with a 2-pixel pen.
  const int step = t > d - 15 ? 2 : 1;
  back.penWidth = 3 - step;
  const int half = num::StoreInteger(MinSingle(static_cast<float>(d - t), w + w)) / 2;
  const double along = (g.laserAngle[k] - 90) * kDegToRad;
  const double across = g.laserAngle[k] * kDegToRad;
  // The beam is 450 pixels long, enough to leave the screen from anywhere on it.
  const int32_t lx = num::StoreInteger(450 * exact::Cos(along));
  const int32_t ly = num::StoreInteger(450 * exact::Sin(along));
  const float cx = static_cast<float>(render::Round(x));
  const float cy = static_cast<float>(render::Round(y));
  const float ex = static_cast<float>(render::Round(x + lx));
  const float ey = static_cast<float>(render::Round(y + ly));
  // Each pass redraws the white centre line over the side lines; in copy mode only the last
  // write of a pixel shows, so one centre line after the last pass gives the same picture.
  // The pass at offset 0 draws that very line in white, so it is left to the centre line too.
  // The lines are drawn together, row by row, in the order of the passes.
  static thread_local std::vector<plat::PenStroke> lines;
  lines.clear();
  for (int j = step; j <= half; j += step) {
    const int32_t ox = num::StoreInteger(j * exact::Cos(across));
    const int32_t oy = num::StoreInteger(j * exact::Sin(across));
    const int shade = num::StoreInteger(127.0 / w * j);
    const plat::Color grey = render::PenRgb(255 - shade, 255 - shade, 255 - shade);
    lines.push_back({static_cast<float>(render::Round(x + ox)), static_cast<float>(render::Round(y + oy)),
                     static_cast<float>(render::Round(x + lx + ox)), static_cast<float>(render::Round(y + ly + oy)),
                     grey});
    if (ox != 0 || oy != 0)
      lines.push_back({static_cast<float>(render::Round(x - ox)), static_cast<float>(render::Round(y - oy)),
                       static_cast<float>(render::Round(x + lx - ox)), static_cast<float>(render::Round(y + ly - oy)),
                       grey});
  }
  if (half >= 0) lines.push_back({cx, cy, ex, ey, plat::Rgb(255, 255, 255)});
  plat::PenLines(back, lines);
  render::RestPen(back);
}
