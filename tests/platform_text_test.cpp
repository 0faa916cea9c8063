// Text on a surface: drawn in the text colour over what lies below, with no background box.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/text/text_blend.h"
#include "platform/text/text_glyphs.h"

namespace {

using plat::Color;
using plat::Rgb;

// A background with a different colour in every pixel, so that any box shows.
plat::Surface Background() {
  plat::Surface s;
  s.SetSize(202, 82);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 200; ++x) s.Put(x, y, Rgb(40 + x % 50, 60 + y, 100 + (x + y) % 30));
  }
  return s;
}

struct Ink {
  int changed = 0, exact = 0;
  int left = 1000, top = 1000, right = -1, bottom = -1;
  bool blendsOnly = true;  // every changed channel lies between the background and the text colour
};

Ink Compare(const plat::Surface& before, const plat::Surface& after, Color text) {
  Ink ink;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Color b = before.Get(x, y), a = after.Get(x, y);
      if (a == b) continue;
      ++ink.changed;
      ink.exact += a == text;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      const auto between = [](int v, int p, int q) { return v >= std::min(p, q) && v <= std::max(p, q); };
      if (!between(plat::RedOf(a), plat::RedOf(b), plat::RedOf(text)) ||
          !between(plat::GreenOf(a), plat::GreenOf(b), plat::GreenOf(text)) ||
          !between(plat::BlueOf(a), plat::BlueOf(b), plat::BlueOf(text))) {
        ink.blendsOnly = false;
      }
    }
  }
  return ink;
}

TEST(Text, DrawsGlyphsOverTheBackgroundWithoutABox) {
  const plat::Surface before = Background();
  plat::Surface s = before;
  s.fontSize = 20;
  s.textColor = Rgb(255, 0, 0);
  plat::DrawString(s, "蒼翔陣", 30, 20);
  const Ink ink = Compare(before, s, Rgb(255, 0, 0));
  EXPECT_GT(ink.exact, 150) << "solid strokes in the text colour";
  EXPECT_TRUE(ink.blendsOnly) << "pixels become the text colour or a mix of it with what was below";
  // No box: most of the rectangle around the glyphs keeps its background.
  const int area = (ink.right - ink.left + 1) * (ink.bottom - ink.top + 1);
  EXPECT_LT(ink.changed, area * 4 / 5);
  // Top-left placement: the ink starts at (30, 20) or just below and right of it; 20 points at
  // 96 dots per inch make an em of about 27 pixels, and three glyphs about 80 pixels across.
  EXPECT_GE(ink.left, 29);
  EXPECT_LE(ink.left, 34);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.top, 26);
  EXPECT_GE(ink.right, 30 + 70);
  EXPECT_LE(ink.right, 30 + 82);
  EXPECT_GE(ink.bottom - ink.top, 20);
  EXPECT_LE(ink.bottom, 20 + 28);
}

TEST(Text, SizeIsInPointsAndLatinAndJapaneseMix) {
  const plat::Surface before = Background();
  plat::Surface small = before, large = before;
  small.fontSize = 10;
  large.fontSize = 20;
  plat::DrawString(small, "Score 100 得点", 2, 2);
  plat::DrawString(large, "Score 100 得点", 2, 2);
  const Ink a = Compare(before, small, 0), b = Compare(before, large, 0);
  ASSERT_GT(a.changed, 0);
  const double ratio = static_cast<double>(b.bottom - b.top + 1) / (a.bottom - a.top + 1);
  EXPECT_GT(ratio, 1.7);
  EXPECT_LT(ratio, 2.3);
}

TEST(Text, BrokenUtf8AndEmptyTextAreHarmless) {
  const plat::Surface before = Background();
  plat::Surface s = before;
  plat::DrawString(s, "", 10, 10);
  EXPECT_EQ(Compare(before, s, 0).changed, 0);
  plat::DrawString(s, std::string("A\xE8\x92", 3), 10, 10);  // cut in the middle of 蒼
  plat::DrawString(s, std::string("\xFF\x80Z"), 10, 40);
  plat::DrawString(s, "蒼", 190, 70);  // mostly outside: clipped
  EXPECT_GT(Compare(before, s, 0).changed, 0);
}

TEST(Text, BlendMatchesTheDividingFormulaForEveryCoverageAndPair) {
  // Every coverage, pixel part and text part: the multiply-and-shift blend against the
  // formula with the division truncating towards zero.
  for (int a = 0; a < 256; ++a) {
    for (int below = 0; below < 256; ++below) {
      for (int text = 0; text < 256; ++text) {
        const int expected = below + ((text - below) * a + 127) / 255;
        const int got = plat::BlendPart(below, text, a);
        if (got != expected)
          FAIL() << "coverage " << a << " below " << below << " text " << text << ": " << got << " instead of "
                 << expected;
      }
    }
  }
}

TEST(Text, ClippedAtEveryEdgeAsIfDrawnOnALargerSurface) {
  // The same text on a small surface and, 100 pixels in from each side, on a large one: the
  // small one shows the large one's window, and its two-pixel border is never drawn.
  const struct { int x, y; } places[] = {{-15, 10}, {80, 10}, {30, -20}, {30, 25}, {-20, -20}, {85, 30}};
  for (const auto& at : places) {
    plat::Surface small, large;
    small.SetSize(102, 42);
    large.SetSize(302, 242);
    for (plat::Surface* s : {&small, &large}) {
      for (size_t i = 0; i < s->pixels.size(); ++i) s->pixels[i] = static_cast<Color>(i * 2654435761u) & 0xFFFFFF;
      s->fontSize = 24;
      s->textColor = Rgb(200, 40, 90);
    }
    // The large surface's window at (100, 100) starts as the small surface's pixels.
    for (int y = 0; y < 42; ++y)
      for (int x = 0; x < 102; ++x) large.pixels[(y + 100) * 302 + x + 100] = small.pixels[y * 102 + x];
    const plat::Surface before = small;
    plat::DrawString(small, "Ag蒼翔", at.x, at.y);
    plat::DrawString(large, "Ag蒼翔", at.x + 100, at.y + 100);
    int changed = 0;
    for (int y = 0; y < 42; ++y) {
      for (int x = 0; x < 102; ++x) {
        const Color got = small.pixels[y * 102 + x];
        const bool usable = x < 100 && y < 40;
        ASSERT_EQ(got, usable ? large.pixels[(y + 100) * 302 + x + 100] : before.pixels[y * 102 + x])
            << "at " << x << "," << y << " for text at " << at.x << "," << at.y;
        changed += got != before.pixels[y * 102 + x];
      }
    }
    EXPECT_GT(changed, 0) << "text at " << at.x << "," << at.y;
  }
}

TEST(Text, EachPixelIsTheCoverageBlendOfTheOldFormula) {
  // A glyph drawn in white on black shows its coverage; drawn in a colour over a busy
  // background, every pixel must be that coverage blended with the dividing formula. Sizes
  // from the status line's to the logo's, glyphs with solid strokes and soft edges, and
  // places across the edges of the surface.
  const struct {
    const char* text;
    int points, x, y;
  } cases[] = {{"A", 10, 20, 10},   {"g", 12, 40, 5},   {"蒼", 36, 30, 2}, {"翔", 18, -6, 10},
               {"陣", 36, 70, -12}, {"ム", 24, 88, 20}, {"W", 18, 5, 30}};
  for (const auto& c : cases) {
    plat::Surface cover, s;
    cover.SetSize(102, 62);
    cover.fontSize = c.points;
    cover.textColor = Rgb(255, 255, 255);
    plat::DrawString(cover, c.text, c.x, c.y);
    s.SetSize(102, 62);
    for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<Color>(i * 2654435761u) & 0xFFFFFF;
    const plat::Surface before = s;
    s.fontSize = c.points;
    s.textColor = Rgb(30, 200, 120);
    plat::DrawString(s, c.text, c.x, c.y);
    int soft = 0;
    for (size_t i = 0; i < s.pixels.size(); ++i) {
      const int a = plat::RedOf(cover.pixels[i]);  // white over black: the coverage itself
      soft += a > 0 && a < 255;
      const auto mix = [a](int below, int text) { return below + ((text - below) * a + 127) / 255; };
      const Color b = before.pixels[i];
      const Color text = Rgb(30, 200, 120);  // full coverage is the text colour itself
      const Color want = a == 255 ? text
                                  : Rgb(mix(plat::RedOf(b), 30), mix(plat::GreenOf(b), 200), mix(plat::BlueOf(b), 120));
      ASSERT_EQ(s.pixels[i], want) << c.text << " at pixel " << i % 102 << "," << i / 102 << " coverage " << a;
    }
    EXPECT_GT(soft, 0) << c.text;
  }
}

TEST(Text, RunBlendMatchesThePixelBlendForEveryCoverageAndPair) {
  // Runs of 256 pixels at one coverage, over every pixel part with every text part (red and
  // green in opposite orders, blue shuffled), and runs of every length up to 19 with mixed
  // coverages, so that empty, solid and soft pixels share a group of four and the last one to
  // three pixels of a run are blended too. Top bytes are random: an untouched pixel keeps its.
  std::mt19937 rng(17);
  std::vector<Color> row(256), want(256);
  std::vector<uint8_t> cover(256);
  const auto check = [&](int n, Color text, const char* what) {
    for (int i = 0; i < n; ++i) {
      want[i] = row[i];
      plat::BlendPixel(want[i], text, cover[i]);
    }
    plat::BlendRun(row.data(), cover.data(), n, text);
    for (int i = 0; i < n; ++i) {
      if (row[i] != want[i])
        FAIL() << what << ": pixel " << i << " of " << n << " at coverage " << int{cover[i]} << " with text "
               << std::hex << text << " is " << row[i] << " instead of " << want[i];
    }
  };
  for (int t = 0; t < 256; ++t) {
    const Color text = Rgb(t, 255 - t, (t * 77) & 255);
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) row[b] = Rgb(b, 255 - b, (b * 29 + t) & 255) | (rng() << 24);
      std::fill(cover.begin(), cover.end(), static_cast<uint8_t>(a));
      check(256, text, "one coverage");
    }
  }
  const uint8_t kinds[] = {0, 255, 1, 254, 128};
  for (int round = 0; round < 20000; ++round) {
    const int n = static_cast<int>(rng() % 20);
    const Color text = rng() & 0xFFFFFF;
    for (int i = 0; i < n; ++i) {
      row[i] = rng();
      cover[i] = rng() % 3 == 0 ? static_cast<uint8_t>(rng()) : kinds[rng() % 5];
    }
    // Past the run: must stay as it is.
    row[n] = rng();
    cover[n] = 200;
    const Color after = row[n];
    check(n, text, "mixed run");
    ASSERT_EQ(row[n], after) << "the pixel after a run of " << n;
  }
}

TEST(Text, RandomStringsOverNoiseMatchAPlainPerPixelReference) {
  // Random strings, sizes, weights and places, many partly off one or two edges, over noise
  // with random top bytes and in colours with random top bytes. The reference lays each
  // glyph's whole coverage box at the pen and blends pixel by pixel with the dividing formula:
  // untouched (top byte too) at no coverage, the text colour at full coverage, and nothing
  // outside the usable area.
  const struct {
    const char* utf8;
    uint32_t code;
  } glyphs[] = {
      {"蒼", 0x84BC}, {"翔", 0x7FD4}, {"陣", 0x9663}, {"残", 0x6B8B}, {"機", 0x6A5F}, {"ス", 0x30B9},
      {"ー", 0x30FC}, {"ジ", 0x30B8}, {"得", 0x5F97}, {"ム", 0x30E0}, {"A", 'A'},     {"g", 'g'},
      {"j", 'j'},     {"W", 'W'},     {"0", '0'},     {".", '.'},     {" ", ' '},     {"\xE2\x80\xA6", 0x2026}};
  std::mt19937 rng(1717);
  const int kWidth = 122, kHeight = 62;
  for (int round = 0; round < 400; ++round) {
    const int points = 8 + static_cast<int>(rng() % 33);
    const bool bold = rng() % 2 == 0;
    const int x = static_cast<int>(rng() % 400) - 300, y = static_cast<int>(rng() % 130) - 65;
    plat::Surface s;
    s.SetSize(kWidth, kHeight);
    for (Color& p : s.pixels) p = rng();
    plat::Surface want = s;
    const Color ink = rng();
    const int tr = plat::RedOf(ink), tg = plat::GreenOf(ink), tb = plat::BlueOf(ink);
    std::string text;
    int pen = x;
    for (int k = 1 + static_cast<int>(rng() % 8); k > 0; --k) {
      const auto& glyph = glyphs[rng() % std::size(glyphs)];
      text += glyph.utf8;
      const plat::GlyphImage g = plat::GlyphFor(points, bold, glyph.code);
      for (int gy = 0; gy < g.height; ++gy) {
        for (int gx = 0; gx < g.width; ++gx) {
          const int px = pen + g.left + gx, py = y + g.top + gy, a = g.coverage[gy * g.width + gx];
          if (px < 0 || py < 0 || px >= kWidth - 2 || py >= kHeight - 2 || a == 0) continue;
          Color& p = want.pixels[py * kWidth + px];
          const auto mix = [a](int below, int part) { return below + ((part - below) * a + 127) / 255; };
          p = a == 255 ? ink & 0xFFFFFF
                       : Rgb(mix(plat::RedOf(p), tr), mix(plat::GreenOf(p), tg), mix(plat::BlueOf(p), tb));
        }
      }
      pen += g.advance;
    }
    s.fontSize = points;
    s.fontBold = bold;
    s.textColor = ink;
    plat::DrawString(s, text, x, y);
    for (int i = 0; i < kWidth * kHeight; ++i) {
      ASSERT_EQ(s.pixels[i], want.pixels[i]) << "'" << text << "' at " << points << " points at " << x << "," << y
                                             << ": pixel " << i % kWidth << "," << i / kWidth;
    }
  }
}

}  // namespace
