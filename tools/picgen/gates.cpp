// Six gates. Each is drawn as its left door; the right door is that door's
// mirror image, as the game makes it when it loads the gate.
#include <algorithm>
#include <cmath>

#include "fields.h"
#include "noise.h"

namespace picgen {

namespace {

constexpr int kDoor = 150, kHeight = 150;
constexpr double kPi = 3.14159265358979323846;

Rgb Shift(Rgb c, double d) { return MakeRgb(c.r + d, c.g + d, c.b + d); }

enum class Emblem { kWings, kWave, kLeaf, kSun, kBolt, kStar };

struct GateLook {
  Rgb base, accent;
  Emblem emblem;
  int panels;  // horizontal panels of the door
};

const GateLook kLooks[kStages] = {
    {{214, 224, 240}, {186, 212, 246}, Emblem::kWings, 3},
    {{210, 230, 230}, {176, 222, 214}, Emblem::kWave, 4},
    {{226, 230, 204}, {204, 224, 168}, Emblem::kLeaf, 3},
    {{238, 224, 198}, {236, 202, 150}, Emblem::kSun, 5},
    {{216, 220, 226}, {242, 226, 160}, Emblem::kBolt, 4},
    {{228, 220, 244}, {212, 194, 246}, Emblem::kStar, 3},
};

// Whether (x, y), relative to the emblem's centre, lies in the inner shape.
bool InEmblem(Emblem e, double x, double y) {
  const double r = std::hypot(x, y), a = std::atan2(y, x);
  switch (e) {
    case Emblem::kWings:  // two swept chevrons
      return (std::fabs(std::fabs(x) * 0.8 - y - 4) < 3.5 && std::fabs(x) < 20) ||
             (std::fabs(std::fabs(x) * 0.8 - y + 8) < 3 && std::fabs(x) < 14);
    case Emblem::kWave:  // three crests
      return std::fabs(y - 5 * std::sin(x * 0.35) - 9 * std::round((y - 5 * std::sin(x * 0.35)) / 9)) < 1.8 &&
             std::fabs(y) < 14 && std::fabs(x) < 20;
    case Emblem::kLeaf:  // a leaf with its vein
      return (std::hypot(x, y - 10) < 21 && std::hypot(x, y + 10) < 21 && std::fabs(x) > 1.2) ||
             (std::fabs(x) < 0.6 && std::fabs(y) < 12);
    case Emblem::kSun:  // a disc with twelve rays
      return r < 8 || (r < 20 && r > 11 && std::fabs(std::remainder(a, kPi / 6)) * r < 2.2);
    case Emblem::kBolt: {  // a lightning bolt, point symmetric
      const double u = std::fabs(x) < 1 ? 0 : x;
      return std::fabs(y) < 18 && std::fabs(u + y * 0.45 - (y > 0 ? -5 : 5)) < 3.5;
    }
    case Emblem::kStar: {  // an eight-pointed star
      const double spike = std::fabs(std::remainder(a, kPi / 4)) / (kPi / 8);
      return r < 9 + 11 * std::pow(1 - spike, 2.2);
    }
  }
  return false;
}

}  // namespace

Image Gate(int stage) {
  const GateLook& look = kLooks[std::clamp(stage, 1, kStages) - 1];
  const Rgb light = Shift(look.base, 16), dark = Shift(look.base, -22), seam = Shift(look.base, -44);
  Image img(2 * kDoor, kHeight);
  const int panel_h = (kHeight - 12) / look.panels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kDoor; ++x) {
      // Brushed metal: a faint vertical grain.
      Rgb c = Shift(look.base, (HashUnit(700 + stage, x, y / 6) - 0.5) * 4);
      // Panels with a lit upper edge and a shaded lower edge.
      const int py = (y - 6) % panel_h;
      if (y >= 6 && y < kHeight - 6 && x >= 6) {
        if (py == 0 || py == 1) c = dark;
        if (py == 2) c = light;
        if (py == panel_h - 1) c = Shift(look.base, -10);
      }
      // The frame: lit top and left, shaded bottom.
      if (y < 6 || y >= kHeight - 6 || x < 6) {
        c = Shift(look.base, -8);
        if (y == 0 || x == 0) c = light;
        if (y == 5 || x == 5) c = dark;
        if (y >= kHeight - 3) c = dark;
        if (y >= 6 && y < kHeight - 6 && x < 6 && (y % 14 == 7 || y % 14 == 8) && (x == 2 || x == 3))
          c = seam;  // bolts down the hinge side
      }
      // Hazard stripes along the edge where the doors meet.
      if (x >= kDoor - 16 && x < kDoor - 2 && y >= 6 && y < kHeight - 6)
        c = ((x + y) / 7) % 2 ? look.accent : light;
      if (x >= kDoor - 2) c = seam;  // the meeting edge
      // The emblem, split between the two doors.
      const double ex = x + 0.5 - kDoor, ey = y + 0.5 - kHeight / 2.0, er = std::hypot(ex, ey);
      if (er < 31) {
        c = Mix(light, look.accent, 0.35 + 0.2 * (ey / 31));
        if (InEmblem(look.emblem, ex, ey)) c = Shift(look.accent, -28);
        if (er > 27.5) c = dark;
        if (er > 29.5) c = light;
        if (x >= kDoor - 1) c = seam;
      }
      img.at(x, y) = c;
    }
  }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kDoor; ++x) img.at(2 * kDoor - 1 - x, y) = img.at(x, y);
  return img;
}

}  // namespace picgen
