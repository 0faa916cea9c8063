// Off-screen drawing surfaces and the raster primitives the game draws with.
// A surface is a plain buffer of 24-bit colours held as red + 256*green + 65536*blue,
// so that the bitwise raster operations act on the RGB value exactly as the game expects.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/raster/pixel_memory.h"

namespace plat {

using Color = uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr int RedOf(Color c) { return c & 255; }
constexpr int GreenOf(Color c) { return (c >> 8) & 255; }
constexpr int BlueOf(Color c) { return (c >> 16) & 255; }

// Raster operations, by their classic numbers.
constexpr uint32_t SRCCOPY = 0xCC0020;
constexpr uint32_t SRCPAINT = 0xEE0086;  // destination OR source
constexpr uint32_t SRCAND = 0x8800C6;    // destination AND source

// Draw modes of lines, boxes and circles.
constexpr int kDrawCopy = 13;  // pixel = pen colour
constexpr int kDrawMask = 9;   // pixel = pixel AND pen colour

// A surface's pixels, in memory chosen for speed (platform/pixel_memory.h).
using PixelRows = std::vector<Color, PixelAllocator<Color>>;

struct Surface {
  // Size as set; the usable area is two pixels narrower and lower.
  int width = 0;
  int height = 0;
  PixelRows pixels;  // width * height, row by row

  // Pen state kept between calls.
  int drawMode = kDrawCopy;
  int penWidth = 1;
  Color penColor = 0;
  int fontSize = 10;  // points, at 96 dots per inch
  bool fontBold = true;
  Color textColor = 0;

  void SetSize(int w, int h);  // keeps nothing: the surface becomes black
  int UsableWidth() const { return width > 2 ? width - 2 : 0; }
  int UsableHeight() const { return height > 2 ? height - 2 : 0; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < UsableWidth() && y < UsableHeight(); }
  Color Get(int x, int y) const { return Inside(x, y) ? pixels[static_cast<size_t>(y) * width + x] : 0; }
  void Put(int x, int y, Color c) {
    if (Inside(x, y)) pixels[static_cast<size_t>(y) * width + x] = c;
  }
  void Fill(Color c);
};

// Rectangle copy with a raster operation; clipped on both sides: pixels whose source lies
// outside the source's usable area or whose destination lies outside the destination's
// usable area are left alone.
void BitBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop);

// Stretch copy; a negative width on one side mirrors left to right. Same clipping as BitBlt.
// When source and destination are the same surface the source is read before anything is written.
void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw, int sh,
                uint32_t rop);

// Lines, boxes and circles use the surface's draw mode and pen width.
void Line(Surface& s, float x1, float y1, float x2, float y2, Color c);
void Box(Surface& s, float x1, float y1, float x2, float y2, Color c, bool filled);
void Circle(Surface& s, float cx, float cy, float r, Color c);
// Arc from start to end angle in radians, counter-clockwise on screen from +x.
void Arc(Surface& s, float cx, float cy, float r, Color c, float startRad, float endRad);
// A line in the pen colour that leaves out its end point.
void PenLine(Surface& s, float x1, float y1, float x2, float y2);
// Pen lines in colours of their own, in the surface's draw mode and pen width: the same
// pixels as PenLine with each colour set in turn, drawn row by row so that the rows a bundle
// of neighbouring lines shares are written while they are in the cache.
struct PenStroke {
  float x1, y1, x2, y2;
  Color colour;
};
void PenLines(Surface& s, std::span<const PenStroke> strokes);

// Text with its top-left corner at (x, y), in the surface's font size (bold) and text colour,
// drawn over what lies below with no background box. UTF-8.
void DrawString(Surface& s, const std::string& utf8, int x, int y);

// Loads a 24-bit or 8-bit BMP file into the surface at (0, 0); the surface keeps its size.
// Returns false with a message naming the file and the cause.
bool LoadBitmap(Surface& s, const std::string& path, std::string* error);
// The same for the bytes of a BMP file held in memory; on failure *cause says why.
bool DecodeBitmap(Surface& s, const std::vector<uint8_t>& bytes, std::string* cause);

// Writes w x h pixels of 8-bit red, green and blue, row by row from the top, as a PNG file:
// the one PNG writer of the game and its picture tool.
bool WriteRgbPng(const std::string& path, int w, int h, const uint8_t* rgb, std::string* error);
// Writes the top-left w x h of a surface as a PNG file.
bool WritePng(const Surface& s, int w, int h, const std::string& path, std::string* error);

}  // namespace plat
