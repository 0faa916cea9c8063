/*
 * Does the pixel work behind the pictures: colour arithmetic, clipped drawing on Image and Cel,
 * and output as BMP bytes or a PNG file. PutMaskedSprite turns a Cel into an image cell and a mask
 * cell on a sheet, and DrawMasked combines such a pair with a target. Drawing goes through Set or
 * asks contains first, so parts outside a picture are dropped. The accessors at and ColourAt check
 * nothing and need a position inside.
 */
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/surface.h"

namespace picgen {

namespace {
// Clamps before the cast, since 256 would otherwise wrap to 0.
uint8_t Channel(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

// Appends the lowest byte first, so 54 in four bytes becomes 54, 0, 0, 0.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

Rgb MakeRgb(double r, double g, double b) { return {Channel(r), Channel(g), Channel(b)}; }

// The channels are promoted to int before the subtraction, so a falling channel gives a negative
// step: 200 to 100 at t = 0.25 is 175.
Rgb Mix(Rgb a, Rgb b, double t) { return MakeRgb(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t); }

double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

Image::Image(int w, int h, Rgb fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}

void Image::Fill(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Image::CopyFrom(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (src.contains(sx + i, sy + j)) Set(dx + i, dy + j, src.at(sx + i, sy + j));
}

// Transparent pixels of other leave this cel as it was, so where pastes overlap the last opaque
// pixel wins.
void Cel::Paste(const Cel& other, int dx, int dy) {
  for (int y = 0; y < other.height; ++y)
    for (int x = 0; x < other.width; ++x)
      if (other.IsOpaque(x, y)) Set(dx + x, dy + y, other.ColourAt(x, y));
}

Cel Cel::Mirrored() const {
  Cel m(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (IsOpaque(x, y)) m.Set(width - 1 - x, y, ColourAt(x, y));
  return m;
}

void PutMaskedSprite(Image& sheet, const Cel& cel, int ix, int iy, int mx, int my) {
  for (int y = 0; y < cel.height; ++y) {
    for (int x = 0; x < cel.width; ++x) {
      // Transparent pixels are written too, as white and black, so whatever the two cells held
      // before is replaced.
      Rgb c = kWhite, m = kBlack;
      if (cel.IsOpaque(x, y)) {
        c = cel.ColourAt(x, y);
        if (c == kWhite) c.b = 254;
        m = kWhite;
      }
      sheet.Set(ix + x, iy + y, c);
      sheet.Set(mx + x, my + y, m);
    }
  }
}

void DrawMasked(Image& target, const Image& sheet, int sx, int sy, int mx, int my, int w, int h, int dx, int dy) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!target.contains(dx + x, dy + y) || !sheet.contains(sx + x, sy + y) || !sheet.contains(mx + x, my + y))
        continue;
      Rgb& d = target.at(dx + x, dy + y);
      const Rgb m = sheet.at(mx + x, my + y), s = sheet.at(sx + x, sy + y);
      // A mask of 255 turns the target white, and the AND then leaves the sheet's colour: (40 |
      // 255) & 200 = 200. A mask of 0 keeps the target, which passes through the white image
      // pixel: (40 | 0) & 255 = 40.
      d = {uint8_t((d.r | m.r) & s.r), uint8_t((d.g | m.g) & s.g), uint8_t((d.b | m.b) & s.b)};
    }
  }
}

std::vector<uint8_t> EncodeBmp(const Image& image) {
  // Rounds the row up to a multiple of four: 90 pixels take 270 bytes and are stored as 272.
  const uint32_t stride = (uint32_t(image.width) * 3 + 3) / 4 * 4;
  const uint32_t data_size = stride * uint32_t(image.height);
  std::vector<uint8_t> out;
  out.reserve(54 + data_size);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + data_size, 4);  // file size
  PutLe(out, 0, 4);               // reserved
  PutLe(out, 54, 4);              // offset of the pixel rows
  PutLe(out, 40, 4);              // BITMAPINFOHEADER
  PutLe(out, uint32_t(image.width), 4);
  PutLe(out, uint32_t(image.height), 4);  // positive: bottom-up
  PutLe(out, 1, 2);                       // planes
  PutLe(out, 24, 2);                      // bits per pixel
  PutLe(out, 0, 4);                       // no compression
  PutLe(out, data_size, 4);
  PutLe(out, 2835, 4);  // 72 dpi
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // Starts at the last row to match the positive height in the header; BMP stores each pixel as
  // blue, green, red.
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = image.at(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (uint32_t pad = uint32_t(image.width) * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot create " + path);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Flushing here exposes errors on buffered bytes, which the destructor would not report.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

void WritePng(const std::string& path, const Image& image) {
  std::vector<uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const Rgb& c : image.pixels) {
    rgb.push_back(c.r);
    rgb.push_back(c.g);
    rgb.push_back(c.b);
  }
  std::string error;
  if (!plat::WriteRgbPng(path, image.width, image.height, rgb.data(), &error)) throw std::runtime_error(error);
}

}  // namespace picgen
