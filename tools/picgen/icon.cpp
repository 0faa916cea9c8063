/*
 * Builds the icon in two steps: Master paints one 256 x 256 picture around the ship_level sprite,
 * and Shrink averages it down to the size asked for. Icon joins the two and checks the size first,
 * which Shrink relies on. The sprite file is read again on each call, and a missing sprite or a
 * size out of range ends in std::runtime_error.
 */
#include "icon.h"

#include <stdexcept>

#include "sprite_text.h"

namespace picgen {

namespace {

constexpr int kMaster = 256;
constexpr int kShipScale = 7;  // the 30 px ship fills 210 of the 256 px

Image Master(const std::string& assets) {
  const std::string file = assets + "/ship.txt";
  const SpriteSet set = ReadSpriteFile(file);
  const auto it = set.find("ship_level");
  if (it == set.end()) throw std::runtime_error(file + ": sprite 'ship_level' is missing");
  const Cel& ship = it->second;

  Image icon(kMaster, kMaster);
  for (int y = 0; y < kMaster; ++y) {
    const Rgb row = Mix(Rgb{10, 22, 64}, Rgb{34, 86, 178}, double(y) / (kMaster - 1));
    icon.Fill(0, y, kMaster, 1, row);
  }
  // The corridor's rails, as the stages draw them on either side.
  for (int x : {20, kMaster - 28}) icon.Fill(x, 0, 8, kMaster, Rgb{96, 140, 210});

  // Centres the ship: 30 * 7 = 210 leaves 46, so it starts at 23. It is drawn after the rails and
  // so covers them where they overlap.
  const int left = (kMaster - ship.width * kShipScale) / 2;
  const int top = (kMaster - ship.height * kShipScale) / 2;
  for (int y = 0; y < ship.height; ++y) {
    for (int x = 0; x < ship.width; ++x) {
      if (ship.IsOpaque(x, y))
        icon.Fill(left + x * kShipScale, top + y * kShipScale, kShipScale, kShipScale, ship.ColourAt(x, y));
    }
  }
  return icon;
}

// Each pixel of the result is the mean of the master's pixels whose centres fall inside it.
Image Shrink(const Image& master, int size) {
  Image out(size, size);
  for (int y = 0; y < size; ++y) {
    // Neighbouring boxes share their bounds, so no master pixel is skipped or counted twice: at
    // size 48 the first rows span 0..4, 5..9 and 10..15. With size at most 256 a box holds at
    // least one pixel, which keeps n above zero.
    const int y0 = y * master.height / size, y1 = (y + 1) * master.height / size;
    for (int x = 0; x < size; ++x) {
      const int x0 = x * master.width / size, x1 = (x + 1) * master.width / size;
      double r = 0, g = 0, b = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const Rgb c = master.at(sx, sy);
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      const double n = double(x1 - x0) * (y1 - y0);
      out.at(x, y) = MakeRgb(r / n, g / n, b / n);
    }
  }
  return out;
}

}  // namespace

Image Icon(const std::string& assets, int size) {
  if (size < 1 || size > kMaster) throw std::runtime_error("no icon of " + std::to_string(size) + " px");
  const Image master = Master(assets);
  return size == kMaster ? master : Shrink(master, size);
}

}  // namespace picgen
