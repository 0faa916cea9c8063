// Six stage backgrounds, each seamless top to bottom. They stay pale and low
// in contrast: gauges, rings and the barrier line are ANDed over them and the
// status texts are dark.
#include <algorithm>
#include <cmath>

#include "fields.h"
#include "noise.h"

namespace picgen {

namespace {

constexpr int kW = 300, kH = 400;
constexpr double kPi = 3.14159265358979323846;

double SmoothStep(double a, double b, double v) {
  const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

Rgb Shift(Rgb c, double d) { return MakeRgb(c.r + d, c.g + d, c.b + d); }

double Fbm(uint64_t seed, double x, double y, std::initializer_list<int> cells) {
  return TileFbm(seed, x, y, cells, kW, kH);
}

// Stage 1: flying over a sea of cloud.
Image Sky() {
  Image img(kW, kH);
  const Rgb sky{196, 221, 248}, cloud{248, 250, 253}, shadow{214, 224, 242};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double n = Fbm(101, x, y, {100, 50, 25, 10, 5});
      const double below = Fbm(101, x, y - 5, {100, 50, 25, 10, 5});
      const double haze = Fbm(102, x * 1.0, y, {50, 25, 10});
      Rgb c = Mix(sky, Shift(sky, 10), SmoothStep(0.35, 0.7, haze));
      const double body = SmoothStep(0.50, 0.58, n);
      // The side away from the light (lower edge of each puff) is a little grey-blue.
      const Rgb top = Mix(shadow, cloud, SmoothStep(-0.02, 0.03, n - below));
      c = Mix(c, top, body);
      img.at(x, y) = c;
    }
  return img;
}

// Stage 2: a shallow sea with sandbanks and islands.
Image Sea() {
  Image img(kW, kH);
  const Rgb water{184, 221, 238}, crest{222, 242, 248}, shallow{200, 236, 232}, sand{243, 233, 202},
      grass{206, 230, 184}, wood{188, 218, 170};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double land = Fbm(201, x, y, {100, 50, 25, 10});
      const double warp = Fbm(202, x, y, {50, 25, 10});
      const double wave = std::sin(2 * kPi * (y / 400.0 * 24 + warp * 4.0));
      const bool broken = Fbm(204, x, y, {25, 10, 5}) < 0.5;
      Rgb c = wave > 0.86 && !broken ? crest : Mix(water, Shift(water, 6), warp);
      if (land > 0.59) c = Mix(c, shallow, SmoothStep(0.59, 0.63, land));
      if (land > 0.645) c = sand;
      if (land > 0.67) c = Mix(grass, wood, SmoothStep(0.45, 0.65, Fbm(203, x, y, {10, 5})));
      if (land > 0.642 && land < 0.648) c = Shift(sand, -14);  // wet sand line
      img.at(x, y) = c;
    }
  return img;
}

// Stage 3: farmland cut by a winding river.
Image Farmland() {
  Image img(kW, kH);
  const auto sites = ScatterSites(301, 34, kW, kH);
  const Rgb fields[] = {{214, 233, 178}, {233, 236, 186}, {200, 226, 172},
                        {239, 226, 190}, {222, 238, 198}, {228, 232, 170}};
  const Rgb hedge{178, 206, 158}, river{186, 218, 240}, bank{226, 232, 204};
  for (int y = 0; y < kH; ++y) {
    const double rx = 150 + 62 * std::sin(2 * kPi * y / kH) + 20 * std::sin(4 * kPi * y / kH + 1.3);
    for (int x = 0; x < kW; ++x) {
      const Nearest near = NearestSite(sites, x, y, kW, kH);
      const Site& s = sites[near.index];
      Rgb c = fields[int(s.value * 6) % 6];
      // Furrows run across each field at its own angle, measured from the
      // field's centre so that fields cut by the wrap stay whole.
      double dx = x - s.x, dy = y - s.y;
      dx -= kW * std::round(dx / kW);
      dy -= kH * std::round(dy / kH);
      const double a = s.value * 7.1;
      if (std::sin((dx * std::cos(a) + dy * std::sin(a)) * 1.3) > 0.55) c = Shift(c, -9);
      if (near.d2 - near.d1 < 2.2) c = hedge;
      const double off = std::fabs(x - rx);
      if (off < 11) c = bank;
      if (off < 8) c = Mix(river, Shift(river, 14), 0.5 + 0.5 * std::sin(y * 0.9 + x * 0.3));
      img.at(x, y) = c;
    }
  }
  return img;
}

// Stage 4: desert dunes with flat-topped rocks.
Image Desert() {
  Image img(kW, kH);
  const Rgb sand{243, 228, 196}, rock{234, 208, 184}, rock_edge{214, 186, 162};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double h = Fbm(401, x, y, {100, 50, 25});
      const double ripple = std::sin(2 * kPi * (y / 400.0 * 16 + h * 5.0));
      Rgb c = Shift(sand, ripple * 7 - (ripple > 0.95 ? -4 : 0));
      // Flat-topped rocks, lit along their upper rim and casting a short
      // shadow below.
      auto mesa = [&](int yy) { return Fbm(402, x, yy, {100, 50, 25, 10}) > 0.64; };
      if (!mesa(y) && (mesa(y - 3) || mesa(y - 5))) c = Shift(c, -12);
      if (mesa(y)) {
        c = Mix(rock, Shift(rock, 8), Fbm(403, x, y, {10, 5}));
        if (!mesa(y - 2)) c = Shift(rock, 14);
        if (!mesa(y + 2)) c = rock_edge;
      }
      img.at(x, y) = c;
    }
  return img;
}

// Stage 5: the armoured deck of a fortress.
Image Fortress() {
  Image img(kW, kH);
  constexpr int kPlateW = 60, kPlateH = 40;
  const Rgb plate{214, 220, 230}, seam{176, 184, 198}, light{236, 240, 246}, dark{196, 203, 215};
  for (int y = 0; y < kH; ++y) {
    const int row = y / kPlateH, py = y % kPlateH;
    for (int x = 0; x < kW; ++x) {
      const int sx = (x + (row % 2) * (kPlateW / 2)) % kW;
      const int col = sx / kPlateW, px = sx % kPlateW;
      const double id = HashUnit(501, col, row);
      Rgb c = Shift(plate, (id - 0.5) * 10);
      if (py == 1) c = light;
      if (py == kPlateH - 2) c = dark;
      if (px == 1) c = Mix(c, light, 0.6);
      if (px == kPlateW - 2) c = Mix(c, dark, 0.6);
      if (id < 0.22 && px >= 14 && px < 46 && py >= 12 && py < 28 && (py - 12) % 5 < 2) c = dark;  // vent slots
      if (id > 0.86 && px >= 6 && px < 54 && py >= 16 && py < 24)
        c = ((px + py) / 4) % 2 ? Rgb{242, 234, 190} : Rgb{224, 226, 226};  // warning strip
      const bool rivet_x = px == 4 || px == 5 || px == kPlateW - 6 || px == kPlateW - 5;
      const bool rivet_y = py == 4 || py == 5 || py == kPlateH - 6 || py == kPlateH - 5;
      if (rivet_x && rivet_y) c = (px == 4 || px == kPlateW - 6) && (py == 4 || py == kPlateH - 6) ? light : seam;
      if (py == 0 || px == 0) c = seam;
      img.at(x, y) = c;
    }
  }
  // Painted arrows down the middle of the deck point the way.
  for (int y = 0; y < kH; ++y)
    for (int x = 100; x < 200; ++x) {
      const int v = (y % 200) - 45 - int(std::abs(x - 149.5) * 0.7);
      if (std::abs(x - 149.5) < 36 && v >= 0 && v < 40 && v % 20 < 9)
        img.at(x, y) = Mix(img.at(x, y), Rgb{246, 236, 176}, 0.8);
    }
  // Two conduits run the length of the deck, with a coupling every 100 pixels.
  for (int cx : {68, 232}) {
    for (int y = 0; y < kH; ++y)
      for (int dx = -7; dx <= 7; ++dx) {
        const double round = std::cos(dx / 8.0 * kPi / 2);
        const bool coupling = y % 100 < 6;
        const double w = coupling ? 8.5 : 7;
        if (std::abs(dx) > w) continue;
        Rgb c = MakeRgb(200 + 42 * round - (dx > 2 ? 6 : 0), 208 + 38 * round, 222 + 28 * round);
        if (coupling) c = Shift(c, y % 100 == 0 || y % 100 == 5 ? -20 : -6);
        if (std::abs(dx) == 7 && !coupling) c = seam;
        img.Set(cx + dx, y, c);
      }
  }
  return img;
}

// Stage 6: the crystal heart of the ring.
Image Crystal() {
  Image img(kW, kH);
  const auto sites = ScatterSites(601, 42, kW, kH);
  const Rgb base{226, 218, 242}, edge{248, 244, 254}, deep{206, 196, 230};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Nearest near = NearestSite(sites, x, y, kW, kH);
      const Site& s = sites[near.index];
      double dx = x - s.x, dy = y - s.y;
      dx -= kW * std::round(dx / kW);
      dy -= kH * std::round(dy / kH);
      const double len = std::max(1.0, std::hypot(dx, dy));
      // Each facet is a shallow pyramid lit from the top left.
      const double facing = (-dx * 0.6 - dy * 0.8) / len;
      Rgb c = Shift(Mix(base, deep, s.value * 0.6), facing * 9 * std::min(1.0, len / 10));
      if (near.d2 - near.d1 < 1.6) c = edge;
      const double glow = Fbm(602, x, y, {100, 50, 25});
      c = Mix(c, Rgb{236, 226, 250}, SmoothStep(0.55, 0.75, glow) * 0.5);
      img.at(x, y) = c;
    }
  return img;
}

}  // namespace

Image Background(int stage) {
  switch (stage) {
    case 1: return Sky();
    case 2: return Sea();
    case 3: return Farmland();
    case 4: return Desert();
    case 5: return Fortress();
    default: return Crystal();
  }
}

Image Hatch() {
  // Fine diagonal lines, one pixel in four: a light screen over the field.
  Image img(kW, kH, kWhite);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if ((x + y) % 4 == 0) img.at(x, y) = kBlack;
  return img;
}

}  // namespace picgen
