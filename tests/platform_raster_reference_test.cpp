// The fast line, box and circle code against a plain rasteriser that stamps the round pen on
// every point and clips pixel by pixel: both must give the same pixels in every case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "platform/raster/pen.h"
#include "platform/raster/raster_op.h"
#include "platform/surface.h"

namespace {

using plat::Color;
using plat::Surface;

// Draws the same figures in two ways on equal surfaces and compares the pixels. The reference
// functions walk a figure point by point and stamp the pen at each, testing every pixel against
// the surface, so they share none of the run and clipping code they check. Pair holds the two
// surfaces and ExpectSame stops at the first difference. Some tests instead set a short or bundled
// platform routine against the longer one it stands for. Random cases use fixed seeds, so a
// failure comes back on the next run. PixelOf rounds halves to even and does not clamp, so it is
// given moderate values only.
int PixelOf(float v) { return static_cast<int>(std::nearbyint(v)); }

// Every pixel of the round stamp width pixels across, centred between pixels for even widths.
std::vector<std::pair<int, int>> StampPixels(int width) {
  std::vector<std::pair<int, int>> pixels;
  // Width 3 spans -1 to 1 about 0 with r2 2.25, so the corners at distance 2 stay and the stamp is
  // a full 3x3. Width 4 spans -2 to 1 about -0.5 with r2 4; its corners at 4.5 drop out, leaving
  // 12 pixels.
  const int lo = -(width / 2), hi = lo + width - 1;
  const double c = (lo + hi) / 2.0, r2 = (width / 2.0) * (width / 2.0) + 1e-9;
  for (int dy = lo; dy <= hi; ++dy) {
    for (int dx = lo; dx <= hi; ++dx) {
      if ((dx - c) * (dx - c) + (dy - c) * (dy - c) <= r2) pixels.emplace_back(dx, dy);
    }
  }
  return pixels;
}

void Stamp(Surface& s, int x, int y, Color c) {
  // Indexed by pen width, so widths must lie in 0 to 7. Width 0 has an empty stamp and draws
  // nothing.
  static std::vector<std::pair<int, int>> cache[8];
  auto& stamp = cache[s.penWidth];
  if (stamp.empty()) stamp = StampPixels(s.penWidth);
  for (auto [dx, dy] : stamp) {
    if (!s.Inside(x + dx, y + dy)) continue;
    Color& p = s.pixels[static_cast<size_t>(y + dy) * s.width + x + dx];
    // Neighbouring stamps overlap, but hitting a pixel again with the same colour changes nothing
    // in either mode, since p & c & c equals p & c.
    p = s.drawMode == plat::kDrawMask ? (p & c) : c;
  }
}

// Bresenham's line for all directions, with dy kept negative so that one error term serves both
// axes. From 0,0 to 3,1 the error starts at 2 and the points are 0,0, then 1,0, then 2,1 and 3,1.
// Without the end, a line of a single point draws nothing.
void ReferenceLine(Surface& s, int x1, int y1, int x2, int y2, Color c, bool withEnd) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  for (int err = dx + dy;;) {
    const bool atEnd = x1 == x2 && y1 == y2;
    if (atEnd && !withEnd) return;
    Stamp(s, x1, y1, c);
    if (atEnd) return;
    // Taken once before either step, because the x step changes err and the y test must still see
    // the old value. Both steps in one pass make a diagonal move.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x1 += sx;
    if (e2 <= dx) err += dx, y1 += sy;
  }
}

void ReferenceCircle(Surface& s, int x0, int y0, int r, Color c) {
  if (r == 0) return Stamp(s, x0, y0, c);
  // Walks one eighth of the circle, from the rightmost point to the diagonal, and mirrors each
  // point eight ways. For r 3 the points are 3,0, then 3,1, then 2,2. Mirrored points that
  // coincide on the axes and diagonals are stamped twice, which does no harm.
  for (int x = r, y = 0, err = 1 - r; x >= y;) {
    for (auto [px, py] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
      Stamp(s, x0 + px, y0 + py, c);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// Two surfaces with the same numbered pixels and the same pen.
struct Pair {
  Surface fast, slow;
  Pair(int w, int h, int mode, int width) {
    fast.SetSize(w, h);
    // The odd multiplier keeps the low 24 bits different for all pixels of these surfaces, so a
    // pixel written in the wrong place shows. Mask mode also needs a background that is not black,
    // or its AND would leave no trace.
    for (size_t i = 0; i < fast.pixels.size(); ++i) fast.pixels[i] = static_cast<Color>(i * 2654435761u) & 0xFFFFFF;
    fast.drawMode = mode;
    fast.penWidth = width;
    // Copied last, so the slow surface has the same pixels, mode and pen width.
    slow = fast;
  }
};

void ExpectSame(const Pair& p, const std::string& what) {
  for (int y = 0; y < p.fast.height; ++y) {
    for (int x = 0; x < p.fast.width; ++x) {
      const size_t i = static_cast<size_t>(y) * p.fast.width + x;
      ASSERT_EQ(p.fast.pixels[i], p.slow.pixels[i]) << what << " at " << x << "," << y;
    }
  }
}

TEST(RasterReference, LinesOfEveryWidthSlopeAndReach) {
  std::mt19937 rng(7);
  // Coordinates reach past a surface of 302 by 202 on all sides, y being moved up by 80 below, so
  // lines start, end or pass wholly outside.
  std::uniform_int_distribution<int> coord(-60, 360), width(1, 7), mode(0, 1);
  const Color colour = 0x9C5A3F;
  for (int n = 0; n < 3000; ++n) {
    const int w = width(rng), m = mode(rng) ? plat::kDrawMask : plat::kDrawCopy;
    Pair p(302, 202, m, w);
    int x1 = coord(rng), y1 = coord(rng) - 80, x2 = coord(rng), y2 = coord(rng) - 80;
    // Rounds divisible by both 7 and 11, such as 77, become a single point.
    if (n % 7 == 0) y2 = y1;   // level lines
    if (n % 11 == 0) x2 = x1;  // upright lines
    // Half the rounds use PenLine, which takes the surface's pen colour and leaves out the last
    // point; the others use Line, which draws it. Hence the reference gets !penLine.
    const bool penLine = n % 2 == 0;
    const std::string what = "line " + std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) +
                             "," + std::to_string(y2) + " width " + std::to_string(w) + " mode " + std::to_string(m) +
                             (penLine ? " pen line" : "");
    if (penLine) {
      p.fast.penColor = colour;
      plat::PenLine(p.fast, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                    static_cast<float>(y2));
    } else {
      plat::Line(p.fast, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                 colour);
    }
    ReferenceLine(p.slow, x1, y1, x2, y2, colour, !penLine);
    ExpectSame(p, what);
    // A fatal failure in ExpectSame returns only from that function, so the loop has to ask for it
    // and stop.
    if (HasFatalFailure()) return;
  }
}

TEST(RasterReference, ThinLevelAndUprightLinesAsTheGeneralPath) {
  // Thin level and upright lines take a short way to their run. Random ends near and far off,
  // reversed, fractional (halves round to even, so 2.5 and 3.5 are two pixels apart) and
  // rounding to a slope: the same pixels as the general line path, and near the surface the
  // same as the reference rasteriser.
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> near(-40, 340), kind(0, 5), pick(0, 11);
  std::uniform_real_distribution<float> fraction(-0.75f, 0.75f);
  const float halves[] = {0.0f, 0.5f, -0.5f, 0.49f, -0.51f, 0.25f};
  const float far[] = {-1e12f,
                       -2e9f,
                       -1e9f,
                       -8193.0f,
                       -8192.0f,
                       8192.0f,
                       8192.5f,
                       8193.0f,
                       4e9f,
                       std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN()};
  const auto coord = [&] {
    const float v = static_cast<float>(near(rng));
    const int k = pick(rng);
    // Of the twelve picks, six add an exact or near half, four a random fraction, and two take a
    // far value, with a second pick choosing among the twelve.
    return k < 6 ? v + halves[k] : k < 10 ? v + fraction(rng) : far[pick(rng)];
  };
  for (int n = 0; n < 4000; ++n) {
    // Every ninth line has pen width 0, which must draw as a pen one pixel wide.
    const int m = n % 2 ? plat::kDrawMask : plat::kDrawCopy, width = n % 9 == 0 ? 0 : 1;
    const Color colour = static_cast<Color>(rng());  // the top byte must be dropped
    Surface fast;
    fast.SetSize(n % 5 == 0 ? 41 : 302, n % 3 == 0 ? 33 : 202);
    for (Color& c : fast.pixels) c = static_cast<Color>(rng()) & 0xFFFFFF;
    fast.drawMode = m;
    fast.penWidth = width;
    Surface general = fast, reference = fast;
    float x1 = coord(), y1 = coord(), x2 = coord(), y2 = coord();
    switch (kind(rng)) {
      case 0:
      case 1: y2 = y1; break;                                         // level
      case 2: x2 = x1; break;                                         // upright
      // The added part stays within 0.45, so for a nearby y1 both ends round to the same row
      // though the floats differ: 10.3 and 9.7 both give row 10.
      case 3: y2 = std::nearbyint(y1) + fraction(rng) * 0.6f; break;  // level once rounded, or nearly
      case 4: x2 = x1, y2 = y1; break;                                // a single point
      default: break;                                                 // any slope
    }
    const std::string what = "line " + std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) +
                             "," + std::to_string(y2) + " mode " + std::to_string(m) + " on " +
                             std::to_string(fast.width) + "x" + std::to_string(fast.height);
    plat::Line(fast, x1, y1, x2, y2, colour);
    plat::Pen pen(general, colour);
    // Uses the platform's own rounding, which clamps, because casting a far or NaN value straight
    // to int is undefined.
    plat::TraceLine(pen, plat::PixelOf(x1), plat::PixelOf(y1), plat::PixelOf(x2), plat::PixelOf(y2), true);
    ASSERT_EQ(fast.pixels, general.pixels) << what;
    // The reference visits each point and rounds without a clamp, so it is kept to short
    // distances. A NaN fails these comparisons and is left out too.
    const bool nearBy = std::fabs(x1) < 1000 && std::fabs(y1) < 1000 && std::fabs(x2) < 1000 && std::fabs(y2) < 1000;
    if (!nearBy) continue;
    // A reference stamp of width 0 would be empty.
    reference.penWidth = 1;
    ReferenceLine(reference, PixelOf(x1), PixelOf(y1), PixelOf(x2), PixelOf(y2), colour & 0xFFFFFF, true);
    ASSERT_EQ(fast.pixels, reference.pixels) << what;
  }
}

TEST(RasterReference, RunsOfEveryLengthAndAlignment) {
  // Runs are written in wide stores from aligned addresses, the first and last ones
  // overlapping: every length from every start, and nothing outside the run touched.
  std::mt19937 rng(23);
  // Runs begin at index 50 to 65 and end by 145, which leaves at least 50 pixels before and 55
  // after to show a stray write.
  std::vector<Color> before(200);
  for (Color& c : before) c = static_cast<Color>(rng());
  for (bool mask : {false, true}) {
    for (int start = 0; start < 16; ++start) {
      // Length 0 is included and must leave the buffer as it was.
      for (int n = 0; n <= 80; ++n) {
        std::vector<Color> fast = before, slow = before;
        const Color c = static_cast<Color>(rng()) & 0xFFFFFF;
        plat::FillRun(fast.data() + 50 + start, n, c, mask);
        for (int i = 0; i < n; ++i) slow[50 + start + i] = mask ? slow[50 + start + i] & c : c;
        ASSERT_EQ(fast, slow) << (mask ? "mask" : "copy") << " run of " << n << " from " << start;
      }
    }
  }
}

TEST(RasterReference, PixelOfRoundsAsNearbyint) {
  // Every float near the halves that decide the rounding, over all magnitudes that convert.
  std::mt19937 rng(29);
  // Values stay below 2 to the 29th, about 537 million, and so inside the clamp at a thousand
  // million.
  std::uniform_int_distribution<int> exponent(-3, 29);
  std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
  for (int n = 0; n < 200000; ++n) {
    float v = std::ldexp(mantissa(rng), exponent(rng));
    // Every third value is put on a half where its size still allows one, and every seventh is
    // moved by a single float step. Where both apply, the value lies just beside the half and must
    // round to the nearer side.
    if (n % 3 == 0) v = std::floor(v) + 0.5f;
    if (n % 7 == 0) v = std::nextafter(v, n % 2 ? 1e10f : -1e10f);
    ASSERT_EQ(plat::PixelOf(v), static_cast<int>(std::nearbyint(v))) << v;
  }
  // 8388607.5 is the largest float with a half, and 999999936 the last one below the clamp.
  for (float v : {0.5f, 1.5f, 2.5f, -0.5f, -1.5f, -2.5f, 8388607.5f, -8388607.5f, 999999936.0f, -999999936.0f})
    EXPECT_EQ(plat::PixelOf(v), static_cast<int>(std::nearbyint(v))) << v;
  // From the limit on, values are held at plus or minus a thousand million; NaN goes to the
  // positive side.
  for (float v : {1e9f, 3e9f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(plat::PixelOf(v), 1000000000) << v;
  for (float v : {-1e9f, -3e9f, -std::numeric_limits<float>::infinity()}) EXPECT_EQ(plat::PixelOf(v), -1000000000) << v;
}

TEST(RasterReference, LaserLinesOfOneBeamInOrder) {
  // The laser's fan: many long lines, each over the last, some leaving through every edge.
  for (float angle : {0.0f, 33.0f, 150.0f, 180.0f, 205.0f, 270.0f, 300.0f}) {
    for (int w : {1, 2}) {
      Pair p(302, 402, plat::kDrawCopy, w);
      // The beam runs along angle - 90 and its lines are set side by side along angle. At angle 0
      // that is straight up, 450 pixels long, with the lines one pixel apart in x.
      const double along = (angle - 90) * 3.14159265358979 / 180, across = angle * 3.14159265358979 / 180;
      const int lx = PixelOf(static_cast<float>(450 * std::cos(along))),
                ly = PixelOf(static_cast<float>(450 * std::sin(along)));
      for (int j = -10; j <= 10; ++j) {
        const int x = 140 + PixelOf(static_cast<float>(j * std::cos(across)));
        const int y = 60 + PixelOf(static_cast<float>(j * std::sin(across)));
        // Each line has its own grey, from 68 to 188, so lines drawn in the wrong order show where
        // they overlap.
        p.fast.penColor = static_cast<Color>(0x010101 * (128 + 6 * j));
        plat::PenLine(p.fast, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + lx),
                      static_cast<float>(y + ly));
        ReferenceLine(p.slow, x, y, x + lx, y + ly, p.fast.penColor, false);
      }
      ExpectSame(p, "laser at " + std::to_string(angle) + " width " + std::to_string(w));
    }
  }
}

TEST(RasterReference, StrokeBundlesAsPenLinesInTurn) {
  // Bundles of pen lines in colours of their own: neighbouring parallel lines (a beam), lines
  // of several slopes crossing each other, level and upright lines, lines far off the surface.
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> coord(-80, 380), width(1, 4), mode(0, 1), count(1, 40), kind(0, 3);
  for (int n = 0; n < 600; ++n) {
    const int w = width(rng), m = mode(rng) ? plat::kDrawMask : plat::kDrawCopy, k = kind(rng);
    Pair p(302, 402, m, w);
    std::vector<plat::PenStroke> strokes;
    const int x0 = coord(rng), y0 = coord(rng), dx = coord(rng) - 150, dy = coord(rng) - 150;
    for (int i = count(rng); i > 0; --i) {
      // Offsets of a few pixels put the strokes side by side and partly on top of each other; the
      // i % 2 makes some of them end one pixel further right, so they are not all quite parallel.
      int x1 = x0 + i % 7 - 3, y1 = y0 + i % 5 - 2, x2 = x1 + dx + i % 2, y2 = y1 + dy;  // a beam
      if (k == 1) x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
      if (k == 2 && i % 3 == 0) y2 = y1;
      if (k == 2 && i % 3 == 1) x2 = x1;
      // One stroke, the last of the bundle, runs far off the right edge while the rest remain an
      // ordinary beam.
      if (k == 3 && i == 1) x2 = 20000;
      strokes.push_back({static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                         static_cast<Color>(0x010101 * (40 + 8 * i)) ^ static_cast<Color>(n)});
    }
    plat::PenLines(p.fast, strokes);
    // The measure here is PenLine itself, called in the bundle's order. Each stroke carries its
    // colour, which PenLine reads from the surface instead.
    for (const plat::PenStroke& s : strokes) {
      p.slow.penColor = s.colour;
      plat::PenLine(p.slow, s.x1, s.y1, s.x2, s.y2);
    }
    ExpectSame(p, "bundle " + std::to_string(n) + " of " + std::to_string(strokes.size()) + " kind " +
                      std::to_string(k) + " width " + std::to_string(w) + " mode " + std::to_string(m));
    if (HasFatalFailure()) return;
  }
}

TEST(RasterReference, BoxesAndCirclesInsideAndAcrossTheEdges) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-20, 120), radius(0, 40), width(1, 5), mode(0, 1);
  for (int n = 0; n < 1500; ++n) {
    const int w = width(rng), m = mode(rng) ? plat::kDrawMask : plat::kDrawCopy;
    Pair p(102, 102, m, w);
    const int x = coord(rng), y = coord(rng), x2 = coord(rng), y2 = coord(rng), r = radius(rng);
    plat::Circle(p.fast, static_cast<float>(x), static_cast<float>(y), static_cast<float>(r), 0x336699);
    ReferenceCircle(p.slow, x, y, r, 0x336699);
    ExpectSame(p, "circle " + std::to_string(x) + "," + std::to_string(y) + " r " + std::to_string(r));
    // Drawn over the circle without a reset, so in mask mode the box also combines with pixels
    // already changed.
    plat::Box(p.fast, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x2), static_cast<float>(y2),
              0xC0A080, false);
    // The corners come in any order, so the reference sorts them before drawing the four sides.
    // Corner pixels are hit by two sides, with the same result as once.
    const int l = std::min(x, x2), t = std::min(y, y2), rt = std::max(x, x2), b = std::max(y, y2);
    ReferenceLine(p.slow, l, t, rt, t, 0xC0A080, true);
    ReferenceLine(p.slow, l, b, rt, b, 0xC0A080, true);
    ReferenceLine(p.slow, l, t, l, b, 0xC0A080, true);
    ReferenceLine(p.slow, rt, t, rt, b, 0xC0A080, true);
    ExpectSame(p, "box " + std::to_string(x) + "," + std::to_string(y) + " to " + std::to_string(x2) + "," +
                      std::to_string(y2));
    if (HasFatalFailure()) return;
  }
}

TEST(RasterReference, OnePassMaskedCopyMatchesItsTwoCopies) {
  // Across every edge of the destination, with cells partly off the sheet (the copies then
  // clip differently), and with the sheet as its own destination.
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> place(-70, 130), cell(-20, 80), size(1, 60);
  for (int n = 0; n < 2000; ++n) {
    Pair p(102, 82, plat::kDrawMask, 1);
    Surface sheet = p.fast;
    // Gives the sheet other pixels than the destination, so that reading from the wrong surface
    // shows.
    for (Color& c : sheet.pixels) c = (c * 7 + 3) & 0xFFFFFF;
    // In every tenth round the source is the surface being drawn on. Each side must then read its
    // own copy, because drawing changes the source as well.
    const bool own = n % 10 == 0;
    const int x = place(rng), y = place(rng), w = size(rng), h = size(rng);
    const int mx = cell(rng), my = cell(rng), ix = cell(rng), iy = cell(rng);
    plat::MaskedBlt(p.fast, x, y, w, h, own ? p.fast : sheet, mx, my, ix, iy);
    // The OR with the first cell must come before the AND with the second: the result is (d | m) &
    // i. Where m is white the pixel becomes i; where m is black and i is white, d stays. On its
    // own sheet the second copy may read pixels the first has changed, and the single pass must
    // match that too.
    plat::BitBlt(p.slow, x, y, w, h, own ? p.slow : sheet, mx, my, plat::SRCPAINT);
    plat::BitBlt(p.slow, x, y, w, h, own ? p.slow : sheet, ix, iy, plat::SRCAND);
    ExpectSame(p, "sprite " + std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) + "," +
                      std::to_string(y) + " from " + std::to_string(mx) + "," + std::to_string(my) + " and " +
                      std::to_string(ix) + "," + std::to_string(iy) + (own ? " on its own sheet" : ""));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
