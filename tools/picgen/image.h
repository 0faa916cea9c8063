// Plain RGB pictures and the masked-sprite cels the sheets are built from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

static_assert(sizeof(Rgb) == 3, "pixel rows are written as packed RGB bytes");

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// Rgb from floating-point channels, clamped to 0..255 and rounded.
Rgb MakeRgb(double r, double g, double b);
Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
double Luma(Rgb c);               // 0..255, Rec. 601 weights

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row-major, top row first

  Image() = default;
  Image(int w, int h, Rgb fill = kBlack);
  Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  void Set(int x, int y, Rgb c) {
    if (contains(x, y)) at(x, y) = c;
  }
  void Fill(int x, int y, int w, int h, Rgb c);
  // Copies a w x h block of src at (sx, sy) to (dx, dy), clipped to this image.
  void CopyFrom(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
};

// A sprite before it is split into its mask and image cells: each pixel is
// either transparent or has a colour.
struct Cel {
  int width = 0, height = 0;
  std::vector<uint8_t> opaque;
  std::vector<Rgb> colour;

  Cel() = default;
  Cel(int w, int h) : width(w), height(h), opaque(size_t(w) * h, 0), colour(size_t(w) * h) {}
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  bool IsOpaque(int x, int y) const { return contains(x, y) && opaque[size_t(y) * width + x]; }
  Rgb ColourAt(int x, int y) const { return colour[size_t(y) * width + x]; }
  void Set(int x, int y, Rgb c) {
    if (!contains(x, y)) return;
    opaque[size_t(y) * width + x] = 1;
    colour[size_t(y) * width + x] = c;
  }
  void Clear(int x, int y) {
    if (contains(x, y)) opaque[size_t(y) * width + x] = 0;
  }
  // Draws other over this cel with its top-left at (dx, dy).
  void Paste(const Cel& other, int dx, int dy);
  Cel Mirrored() const;  // left to right
};

// Writes a masked sprite: the image cell at (ix, iy) gets the colours on pure
// white, the mask cell at (mx, my) white where the sprite is and black
// elsewhere. A colour that happens to be pure white is nudged to 254 blue so
// that white keeps meaning "transparent" in the image cell.
void PutMaskedSprite(Image& sheet, const Cel& cel, int ix, int iy, int mx, int my);

// Draws a masked sprite the way the game does: mask cell ORed in, then the
// image cell ANDed in, both at (dx, dy).
void DrawMasked(Image& target, const Image& sheet, int sx, int sy, int mx, int my, int w, int h, int dx, int dy);

// 24-bit uncompressed BMP, bottom-up rows padded to four bytes.
std::vector<uint8_t> EncodeBmp(const Image& image);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WritePng(const std::string& path, const Image& image);

}  // namespace picgen
