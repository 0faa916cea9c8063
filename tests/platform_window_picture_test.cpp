// The window's picture: the conversion loops against a plain per-pixel reference, the rows a
// repeated frame leaves alone, streamed and plain stores alike, and the renderer path (on SDL's software renderer)
// against the window-surface path, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/window/window_convert.h"
#include "platform/window/window_gpu.h"
#include "platform/window/window_layout.h"

namespace {

using plat::Channels32;
using plat::Color;

// A back buffer as the game has it (302 x 402) with colours that differ in every channel.
plat::Surface Picture(uint32_t seed) {
  plat::Surface s;
  s.SetSize(302, 402);
  uint32_t v = seed;
  for (Color& c : s.pixels) {
    v = v * 1664525u + 1013904223u;
    c = v >> 8;
  }
  return s;
}

uint32_t Expected(Color c, Channels32 ch) {
  return (static_cast<uint32_t>(plat::RedOf(c)) << ch.redShift) |
         (static_cast<uint32_t>(plat::GreenOf(c)) << ch.greenShift) |
         (static_cast<uint32_t>(plat::BlueOf(c)) << ch.blueShift) | ch.alwaysSet;
}

// A target with a margin and a wider pitch than the picture, filled with a marker.
struct Target {
  static constexpr uint32_t kMarker = 0xDEADBEEF;
  int scale, pitch, left = 7, top = 3;
  std::vector<uint32_t> pixels;
  explicit Target(int s) : scale(s), pitch(300 * s + 19) {
    pixels.assign(static_cast<size_t>(pitch) * (400 * s + 6), kMarker);
  }
  plat::PixelTarget At() { return {pixels.data() + static_cast<size_t>(top) * pitch + left, pitch}; }
  uint32_t Get(int x, int y) const { return pixels[static_cast<size_t>(y) * pitch + x]; }
};

TEST(WindowPicture, EveryScaleAndChannelOrderMatchesThePlainConversion) {
  const Channels32 orders[] = {
      {16, 8, 0, 0},            // X11's 0x00RRGGBB
      {0, 8, 16, 0},            // 0x00BBGGRR, our own order
      {16, 8, 0, 0xFF000000u},  // with an opaque alpha channel
      {24, 16, 8, 0xFFu},       // 0xRRGGBBAA: neither of the two common orders
  };
  const plat::Surface frame = Picture(1);
  for (int scale = 1; scale <= 5; ++scale) {
    for (const Channels32& ch : orders) {
      Target t(scale);
      plat::ShownRows shown;
      const auto runs = plat::ConvertPicture(frame, t.At(), scale, ch, true, shown);
      ASSERT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 400}})) << scale;
      int wrong = 0, marked = 0;
      for (int y = 0; y < static_cast<int>(t.pixels.size()) / t.pitch; ++y) {
        for (int x = 0; x < t.pitch; ++x) {
          const int px = x - t.left, py = y - t.top;
          const bool inside = px >= 0 && py >= 0 && px < 300 * scale && py < 400 * scale;
          if (!inside) {
            marked += t.Get(x, y) != Target::kMarker;
            continue;
          }
          wrong += t.Get(x, y) != Expected(frame.pixels[static_cast<size_t>(py / scale) * 302 + px / scale], ch);
        }
      }
      EXPECT_EQ(wrong, 0) << "scale " << scale << ", red at bit " << ch.redShift;
      EXPECT_EQ(marked, 0) << "wrote outside the picture at scale " << scale;
    }
  }
}

TEST(WindowPicture, ARepeatedFrameWritesNothingAndAChangedOneOnlyItsRows) {
  const Channels32 xrgb{16, 8, 0, 0};
  for (int scale : {1, 2, 3, 6}) {
    plat::Surface frame = Picture(2);
    Target t(scale);
    plat::ShownRows shown;
    plat::ConvertPicture(frame, t.At(), scale, xrgb, true, shown);
    // What the window shows is known from the rows written, never read back from it.
    std::vector<uint32_t> shownPixels = t.pixels;
    for (uint32_t& p : t.pixels) p = Target::kMarker;
    EXPECT_TRUE(plat::ConvertPicture(frame, t.At(), scale, xrgb, false, shown).empty()) << scale;
    for (uint32_t p : t.pixels) ASSERT_EQ(p, Target::kMarker) << "a repeated frame wrote, at scale " << scale;
    t.pixels = shownPixels;

    // Rows 5 and 6 (a run), the last pixel of row 200, the first of row 399.
    for (int x = 0; x < 300; ++x) frame.pixels[5 * 302 + x] ^= 1, frame.pixels[6 * 302 + x] ^= 0x10000;
    frame.pixels[200 * 302 + 299] ^= 0x100;
    frame.pixels[399 * 302] ^= 0x800000;
    // Outside the picture: the back buffer's spare column and row are never shown.
    frame.pixels[10 * 302 + 300] ^= 1;
    frame.pixels[400 * 302 + 10] ^= 1;
    const auto runs = plat::ConvertPicture(frame, t.At(), scale, xrgb, false, shown);
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{5, 7}, {200, 201}, {399, 400}})) << scale;
    Target fresh(scale);
    plat::ShownRows freshShown;
    plat::ConvertPicture(frame, fresh.At(), scale, xrgb, true, freshShown);
    EXPECT_EQ(t.pixels, fresh.pixels) << "the changed rows were written whole, at scale " << scale;

    // A row changed back to what it was two frames ago is written again; forgetting writes all.
    frame.pixels[200 * 302 + 299] ^= 0x100;
    EXPECT_EQ(plat::ConvertPicture(frame, t.At(), scale, xrgb, false, shown),
              (std::vector<std::pair<int, int>>{{200, 201}}));
    shown.Forget();
    EXPECT_EQ(plat::ConvertPicture(frame, t.At(), scale, xrgb, false, shown),
              (std::vector<std::pair<int, int>>{{0, 400}}));
  }
}

// A scrolling stage changes every row of every frame: after one such frame the next ones are
// written whole without hashing, and the picture is still right on every one of them; once
// the picture rests, hashing finds it again and sends nothing.
TEST(WindowPicture, FramesThatChangeWholeAreWrittenWholeUntilThePictureRests) {
  const Channels32 xrgb{16, 8, 0, 0};
  const int scale = 2;
  Target t(scale);
  plat::ShownRows shown;
  plat::ConvertPicture(Picture(10), t.At(), scale, xrgb, true, shown);
  const std::vector<std::pair<int, int>> whole{{0, 400}};
  const int unhashed = plat::ShownRows::kWholeFramesUnhashed;
  // The frame that changes every row, then the same ones again and again.
  for (int i = 0; i <= unhashed + 2; ++i) {
    const plat::Surface frame = Picture(i < unhashed ? 11 + i : 99);
    const auto runs = plat::ConvertPicture(frame, t.At(), scale, xrgb, false, shown);
    Target fresh(scale);
    plat::ShownRows freshShown;
    plat::ConvertPicture(frame, fresh.At(), scale, xrgb, true, freshShown);
    ASSERT_EQ(t.pixels, fresh.pixels) << "frame " << i;
    // Frames 0..unhashed: one compared, then the unhashed ones; then one hashed to know the
    // rows again, and the resting picture after it sends nothing.
    EXPECT_EQ(runs, (i <= unhashed + 1 ? whole : std::vector<std::pair<int, int>>{})) << "frame " << i;
  }
}

// Rows that start on 16-byte boundaries take the streaming stores; any other the plain ones.
TEST(WindowPicture, AlignedAndUnalignedTargetsGetTheSamePixels) {
  const plat::Surface frame = Picture(4);
  for (int scale = 1; scale <= 4; ++scale) {
    for (const Channels32& ch : {Channels32{16, 8, 0, 0}, Channels32{0, 8, 16, 0xFF000000u}}) {
      std::vector<uint32_t> reference;
      for (int left : {0, 4, 1, 3}) {
        const int pitch = 300 * scale + 8 + left;  // a multiple of 4 pixels only where left is
        std::vector<uint32_t> pixels(static_cast<size_t>(pitch) * 400 * scale + 64, Target::kMarker);
        uint32_t* base = pixels.data();
        while (reinterpret_cast<uintptr_t>(base) % 16 != 0) ++base;
        plat::ShownRows shown;
        plat::ConvertPicture(frame, {base + left, pitch}, scale, ch, true, shown);
        std::vector<uint32_t> picture;
        for (int y = 0; y < 400 * scale; ++y) {
          const uint32_t* row = base + static_cast<size_t>(y) * pitch + left;
          picture.insert(picture.end(), row, row + 300 * scale);
        }
        if (reference.empty()) {
          reference = picture;
          for (int y = 0; y < 400 * scale; y += 97) {
            for (int x = 0; x < 300 * scale; x += 31) {
              ASSERT_EQ(reference[static_cast<size_t>(y) * 300 * scale + x],
                        Expected(frame.pixels[static_cast<size_t>(y / scale) * 302 + x / scale], ch));
            }
          }
        }
        EXPECT_EQ(picture, reference) << "scale " << scale << ", left " << left;
      }
    }
  }
}

TEST(WindowPicture, TheRendererPathShowsTheSamePixelsAsTheWindowSurface) {
  const plat::Surface frame = Picture(3);
  struct Case {
    int w, h;
  } cases[] = {{300, 400}, {600, 800}, {900, 1200}, {700, 1000}, {1920, 1080}};
  for (const Case& c : cases) {
    std::vector<uint32_t> rendered;
    std::string error;
    ASSERT_TRUE(plat::DrawWithSoftwareRenderer(frame, c.w, c.h, &rendered, &error)) << error;
    std::vector<uint32_t> surface(static_cast<size_t>(c.w) * c.h, 0);  // black around the picture
    const plat::PictureLayout l = plat::LayoutPicture(c.w, c.h);
    plat::ShownRows shown;
    plat::ConvertPicture(frame, {surface.data() + static_cast<size_t>(l.top) * c.w + l.left, c.w}, l.scale,
                         Channels32{16, 8, 0, 0}, true, shown);
    size_t differ = 0;
    for (size_t i = 0; i < surface.size(); ++i) differ += (rendered[i] & 0xFFFFFF) != surface[i];
    EXPECT_EQ(differ, 0u) << c.w << "x" << c.h;
  }
}

}  // namespace
