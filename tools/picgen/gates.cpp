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

enum class Emblem { kWings, kWave, kLeaf, kSun, kCog, kStar };

struct GateLook {
  Rgb base, accent;
  Emblem emblem;
  int panels;  // horizontal panels of the door
};

const GateLook kLooks[kStages] = {
    {{214, 224, 240}, {186, 212, 246}, Emblem::kWings, 3}, {{210, 230, 230}, {176, 222, 214}, Emblem::kWave, 4},
    {{226, 230, 204}, {204, 224, 168}, Emblem::kLeaf, 3},  {{238, 224, 198}, {236, 202, 150}, Emblem::kSun, 5},
    {{216, 220, 226}, {242, 226, 160}, Emblem::kCog, 4},   {{228, 220, 244}, {212, 194, 246}, Emblem::kStar, 3},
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
    case Emblem::kCog:  // a cog wheel with ten teeth around a hub
      return (r < 13 || (r < 18 && std::fabs(std::remainder(a, kPi / 5)) < 0.17)) && (r > 5.5 || r < 3);
    case Emblem::kStar: {  // an eight-pointed star
      const double spike = std::fabs(std::remainder(a, kPi / 4)) / (kPi / 8);
      return r < 9 + 11 * std::pow(1 - spike, 2.2);
    }
  }
  return false;
}

// Each gate's own relief on its panels; (px, py) is inside a panel of height h.
Rgb PanelRelief(int stage, const GateLook& look, int px, int py, int h, Rgb c) {
  const Rgb light = Shift(c, 14), dark = Shift(c, -16);
  switch (stage) {
    case 1:  // louvres
      if (px >= 18 && px < 108 && py >= 7 && py < h - 5) {
        const int k = (py - 7) % 6;
        if (k == 0) return Shift(c, -22);
        if (k == 1) return light;
      }
      break;
    case 2: {  // portholes
      const double d = std::hypot(px - 44 + 0.5, py - h / 2.0 + 0.5);
      if (d < 7) return Mix(look.accent, Shift(look.accent, 30), py < h / 2 - 2 ? 0.8 : 0.2);
      if (d < 8.5) return Shift(c, -26);
      if (d < 10) return py < h / 2 ? light : dark;
      if (px >= 70 && px < 108 && (py == h / 2 - 3 || py == h / 2 + 2)) return dark;
      break;
    }
    case 3: {  // barn-door cross braces
      const double u = px / 112.0, v = (py + 0.5) / h;
      if (px < 112 && (std::fabs(u - v) < 0.045 || std::fabs(u - (1 - v)) < 0.045))
        return std::fabs(u - v) < 0.02 || std::fabs(u - (1 - v)) < 0.02 ? light : dark;
      break;
    }
    case 4: {  // a stepped zigzag band
      const int tri = std::abs((px / 4) % 8 - 4);
      const int mid = h / 2 + tri * 2 - 4;
      if (px < 116 && py >= mid - 2 && py <= mid + 2) return py == mid - 2 ? light : Mix(c, look.accent, 0.7);
      break;
    }
    case 5:  // heavy bolts in rows
      if (px % 18 >= 8 && px % 18 <= 11 && (py == 6 || py == 7 || py == h - 8 || py == h - 7) && px < 116)
        return (px % 18 == 8) ? light : Shift(c, -30);
      break;
    default: {  // a diamond lattice
      const int a = ((px + py) % 20 + 20) % 20, b = ((px - py) % 20 + 20) % 20;
      if (px < 118 && (a == 0 || b == 0)) return light;
      if (px < 118 && ((px + py) / 20 + (px - py + 200) / 20) % 2 == 0) return Mix(c, look.accent, 0.35);
      break;
    }
  }
  return c;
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
        c = PanelRelief(stage, look, x - 6, py, panel_h, c);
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
      if (x >= kDoor - 16 && x < kDoor - 2 && y >= 6 && y < kHeight - 6) c = ((x + y) / 7) % 2 ? look.accent : light;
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
