// A stage frame held in memory for the drawing tests. Every sheet is synthetic: each cell the
// drawing uses holds a real masked sprite (a white silhouette inset by one pixel on black,
// and an image whose colours inside that silhouette name the sheet and the pixel they come
// from), so a pixel of the back buffer tells exactly which sheet pixel landed there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/surface.h"
#include "render/draw.h"
#include "shell/game_state.h"

namespace rendertest {

enum Sheet : uint32_t { kChara = 1, kChips = 2, kCrash = 3, kDamage = 4, kBG = 5, kGate = 6 };

// Colour of sheet pixel (x, y): never black, never white, never a background colour below.
constexpr plat::Color Code(Sheet sheet, int x, int y) {
  return (static_cast<uint32_t>(sheet) << 19) | (static_cast<uint32_t>(y) << 10) | static_cast<uint32_t>(x);
}

struct SheetPixel {
  uint32_t sheet;
  int x;
  int y;
  bool operator==(const SheetPixel&) const = default;
};

inline std::optional<SheetPixel> Decode(plat::Color c) {
  const uint32_t sheet = c >> 19;
  if (sheet < kChara || sheet > kGate) return std::nullopt;
  return SheetPixel{sheet, static_cast<int>(c & 1023), static_cast<int>((c >> 10) & 511)};
}

// The back buffer's colour before a test draws over it (its blue part tells it from the codes).
constexpr plat::Color kGround = plat::Rgb(100, 150, 200);

struct Scene {
  GameState g;

  explicit Scene(int enemies = 4);

  // Fills the back buffer with one colour and the resting pen.
  void Clear(plat::Color c = kGround);
  plat::Color At(int x, int y) const { return g.PicBack.Get(x, y); }
  // Whether the back buffer pixel (x, y) shows sheet pixel (sx, sy).
  bool Shows(int x, int y, Sheet sheet, int sx, int sy) const { return At(x, y) == Code(sheet, sx, sy); }
  // Pixels of the back buffer that differ from c.
  int CountNot(plat::Color c) const;
  // Whether some pixel within r of (x, y) has colour c.
  bool Near(float x, float y, int r, plat::Color c) const;

  // One full stage frame's drawing in the stage loop's layer order (without presenting).
  void DrawFrame();

  // Puts enemy e on screen, intact, with pattern p.
  void PlaceEnemy(int e, int p, float x, float y);
  void PlaceBullet(int e, int slot, float x, float y, int heading, int state = 1, int kind = 0);
};

// Pen state the drawing steps must leave behind.
inline ::testing::AssertionResult PenAtRest(const plat::Surface& back) {
  if (back.drawMode == plat::kDrawMask && back.penWidth == 1 && back.penColor == plat::Rgb(0, 0, 0))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "draw mode " << back.drawMode << ", pen width " << back.penWidth
                                       << ", pen colour " << back.penColor;
}

}  // namespace rendertest
