#include "platform/raster/pen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/core/processor.h"
#include "platform/raster/raster_op.h"

namespace plat {

namespace {

constexpr int kFarOff = 1 << 30;

void BuildStamp(int width, std::vector<StampRow>& rows) {
  rows.clear();
  const int lo = -(width / 2), hi = lo + width - 1;
  const double centre = (lo + hi) / 2.0, r2 = (width / 2.0) * (width / 2.0) + 1e-9;
  for (int dy = lo; dy <= hi; ++dy) {
    int x1 = hi + 1, x2 = lo - 1;
    for (int dx = lo; dx <= hi; ++dx) {
      if ((dx - centre) * (dx - centre) + (dy - centre) * (dy - centre) <= r2) {
        x1 = std::min(x1, dx);
        x2 = std::max(x2, dx);
      }
    }
    if (x1 <= x2) rows.push_back({dy, x1, x2});
  }
}

// The widths the game draws with, and some, are built once and shared by every pen.
constexpr int kSharedWidths = 16;

struct StampTable {
  std::vector<StampRow> rows[kSharedWidths + 1];
  StampTable() {
    for (int w = 1; w <= kSharedWidths; ++w) BuildStamp(w, rows[w]);
  }
};

}  // namespace

std::span<const StampRow> StampOf(int width, std::vector<StampRow>& storage) {
  static const StampTable table;
  if (width <= kSharedWidths) return table.rows[width];
  BuildStamp(width, storage);
  return storage;
}

Pen::Pen(Surface& s, Color c)
    : s_(s),
      c_(c & 0xFFFFFF),
      mode_(s.drawMode),
      width_(std::max(s.penWidth, 1)),
      reachLo_(-(width_ / 2)),
      reachHi_(reachLo_ + width_ - 1),
      stamp_(StampOf(width_, ownStamp_)) {}

namespace {

// A few pixels written at once with the pen colour repeated in `block`; in mask mode AND'ed
// with what is there.
template <bool kMask, class Block>
inline void PutBlock(Color* at, const Block& block) {
  Block v = block;
  if constexpr (kMask) {
    std::memcpy(&v, at, sizeof v);
    v &= block;
  }
  std::memcpy(at, &v, sizeof v);
}

}  // namespace

#if defined(SOSHOJIN_AVX2)
void FillRunAvx2(Color* p, int n, Color c, bool mask);  // pen_avx2.cpp, runs of 8 or more
#endif

void FillRun(Color* p, int n, Color c, bool mask) {
#if defined(SOSHOJIN_AVX2)
  if (n >= 8 && HasAvx2()) return FillRunAvx2(p, n, c, mask);
#endif
  // Short runs, and any run where the processor has no 32-byte stores: four pixels at a time.
  const Quad quad = {c, c, c, c};
  int i = 0;
  if (mask) {
    for (; i + 4 <= n; i += 4) StoreQuad(p + i, LoadQuad(p + i) & quad);
    for (; i < n; ++i) p[i] &= c;
  } else {
    for (; i + 4 <= n; i += 4) StoreQuad(p + i, quad);
    for (; i < n; ++i) p[i] = c;
  }
}

void Pen::Write(Color* p, int n) { FillRun(p, n, c_, mode_ == kDrawMask); }

void Pen::Span(int x1, int x2, int y) {
  if (y < 0 || y >= s_.UsableHeight()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, s_.UsableWidth() - 1);
  if (x1 > x2) return;
  Write(&s_.pixels[static_cast<size_t>(y) * s_.width + x1], x2 - x1 + 1);
}

void Pen::Column(int x, int y1, int y2) {
  if (x < 0 || x >= s_.UsableWidth()) return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, s_.UsableHeight() - 1);
  Color* p = s_.pixels.data() + x;
  const size_t stride = s_.width;
  if (mode_ == kDrawMask) {
    for (int y = y1; y <= y2; ++y) p[y * stride] &= c_;
  } else {
    for (int y = y1; y <= y2; ++y) p[y * stride] = c_;
  }
}

bool Pen::StampsInside(int x1, int y1, int x2, int y2) const {
  return int64_t{x1} + reachLo_ >= 0 && int64_t{y1} + reachLo_ >= 0 && int64_t{x2} + reachHi_ < s_.UsableWidth() &&
         int64_t{y2} + reachHi_ < s_.UsableHeight();
}

void Pen::PlotInside(int x, int y) {
  Color* centre = &s_.pixels[static_cast<size_t>(y) * s_.width + x];
  if (width_ == 1) {
    *centre = mode_ == kDrawMask ? (*centre & c_) : c_;
    return;
  }
  for (const StampRow& r : stamp_) Write(centre + static_cast<ptrdiff_t>(r.dy) * s_.width + r.x1, r.x2 - r.x1 + 1);
}

void Pen::Plot(int x, int y) {
  // A stamp that far off touches nothing; the test keeps the sums below from overflowing.
  if (x < -kFarOff || x > kFarOff || y < -kFarOff || y > kFarOff) return;
  if (width_ == 1) {
    if (s_.Inside(x, y)) PlotInside(x, y);
    return;
  }
  for (const StampRow& r : stamp_) Span(x + r.x1, x + r.x2, y + r.dy);
}

namespace {

// Lines reaching far beyond any surface are first cut to a wide box around it, so that a
// stray coordinate costs no more than a long line. Lines inside the box are left as they are.
constexpr double kReach = 8192;

bool CutToReach(int& x1, int& y1, int& x2, int& y2) {
  double t0 = 0, t1 = 1;
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kReach, kReach - x1, y1 + kReach, kReach - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const int ax = static_cast<int>(std::lround(x1 + t0 * dx)), ay = static_cast<int>(std::lround(y1 + t0 * dy));
  const int bx = static_cast<int>(std::lround(x1 + t1 * dx)), by = static_cast<int>(std::lround(y1 + t1 * dy));
  x1 = ax, y1 = ay, x2 = bx, y2 = by;
  return true;
}

bool Beyond(int v) { return v < -kReach || v > kReach; }

}  // namespace

bool ThinStraightLine(Surface& s, int x1, int y1, int x2, int y2, Color c) {
  // Lines reaching far off take the general path, which first cuts them to the reach.
  if (Beyond(x1) || Beyond(y1) || Beyond(x2) || Beyond(y2)) return false;
  const bool mask = s.drawMode == kDrawMask;
  c &= 0xFFFFFF;
  if (y1 == y2) {
    if (y1 < 0 || y1 >= s.UsableHeight()) return true;
    const int a = std::max(std::min(x1, x2), 0), b = std::min(std::max(x1, x2), s.UsableWidth() - 1);
    if (a <= b) FillRun(&s.pixels[static_cast<size_t>(y1) * s.width + a], b - a + 1, c, mask);
    return true;
  }
  if (x1 != x2) return false;
  if (x1 < 0 || x1 >= s.UsableWidth()) return true;
  const int a = std::max(std::min(y1, y2), 0), b = std::min(std::max(y1, y2), s.UsableHeight() - 1);
  const size_t stride = static_cast<size_t>(s.width);
  Color* p = s.pixels.data() + static_cast<size_t>(x1);
  if (mask) {
    for (int y = a; y <= b; ++y) p[y * stride] &= c;
  } else {
    for (int y = a; y <= b; ++y) p[y * stride] = c;
  }
  return true;
}

namespace {

// The pixels a line covers with a given pen, row by row, relative to its start point. On
// each row a line's points form one run; neighbouring runs touch and every stamp row holds the
// stamp's centre column, so all stamps on one row join into a single span. Parallel lines of
// the same run and rise (the lines of a laser beam) share one shape.
struct LineShape {
  int dx = 0, dy = 0, width = 0;
  bool withEnd = false, valid = false;
  int top = 0;  // row of spans[0], relative to the start point
  struct Interval {
    int a, b;  // columns relative to the start point; a > b: nothing on the row
  };
  std::vector<Interval> spans;
  // The spans move one way only, so the spans of any run of rows lie between those of its
  // first and last rows; and every row holds one to three pixels (narrow), or two to four
  // (paired: two overlapping pairs of pixels cover it).
  bool steady = false, narrow = false, paired = false;
};

// An empty row: far enough right and left that an offset of any line inside the reach
// still leaves it empty.
constexpr LineShape::Interval kNothing{1 << 29, -(1 << 29)};

void BuildShape(LineShape& shape, int dx, int dy, bool withEnd, std::span<const StampRow> stamp) {
  // The line's own points: one run on every row it crosses.
  const int firstRow = std::min(0, dy), rows = std::abs(dy) + 1;
  static thread_local std::vector<LineShape::Interval> runs;
  runs.assign(static_cast<size_t>(rows), kNothing);
  const int adx = std::abs(dx), ady = -std::abs(dy), stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
  int x = 0, y = 0, err = adx + ady;
  for (;;) {
    const bool atEnd = x == dx && y == dy;
    if (atEnd && !withEnd) break;
    LineShape::Interval& r = runs[static_cast<size_t>(y - firstRow)];
    r.a = std::min(r.a, x);
    r.b = std::max(r.b, x);
    if (atEnd) break;
    const int e2 = 2 * err;
    if (e2 >= ady) {
      err += ady;
      x += stepX;
    }
    if (e2 <= adx) {
      err += adx;
      y += stepY;
    }
  }
  // The stamps of the runs on each row they reach.
  const int reachLo = stamp.front().dy, reachHi = stamp.back().dy;
  shape.top = firstRow + reachLo;
  shape.spans.assign(static_cast<size_t>(rows + reachHi - reachLo), kNothing);
  for (size_t i = 0; i < shape.spans.size(); ++i) {
    LineShape::Interval& out = shape.spans[i];
    for (const StampRow& s : stamp) {
      const int from = static_cast<int>(i) + reachLo - s.dy;  // index into runs
      if (from < 0 || from >= rows) continue;
      const LineShape::Interval& r = runs[static_cast<size_t>(from)];
      if (r.a > r.b) continue;
      out.a = std::min(out.a, r.a + s.x1);
      out.b = std::max(out.b, r.b + s.x2);
    }
  }
  shape.dx = dx, shape.dy = dy, shape.width = static_cast<int>(stamp.size()), shape.withEnd = withEnd;
  shape.valid = true;
  // Rows with nothing at either end (the left-out end point's) are dropped.
  size_t lead = 0, kept = shape.spans.size();
  while (lead < kept && shape.spans[lead].a > shape.spans[lead].b) ++lead;
  while (kept > lead && shape.spans[kept - 1].a > shape.spans[kept - 1].b) --kept;
  shape.spans.erase(shape.spans.begin() + static_cast<ptrdiff_t>(kept), shape.spans.end());
  shape.spans.erase(shape.spans.begin(), shape.spans.begin() + static_cast<ptrdiff_t>(lead));
  shape.top += static_cast<int>(lead);
  bool narrow = true, paired = true, rising = true, falling = true;
  for (size_t i = 0; i < shape.spans.size(); ++i) {
    const LineShape::Interval& r = shape.spans[i];
    narrow = narrow && r.a <= r.b && r.b - r.a <= 2;
    paired = paired && r.b - r.a >= 1 && r.b - r.a <= 3;
    if (i == 0) continue;
    const LineShape::Interval& q = shape.spans[i - 1];
    rising = rising && r.a >= q.a && r.b >= q.b;
    falling = falling && r.a <= q.a && r.b <= q.b;
  }
  shape.steady = rising || falling;
  shape.narrow = narrow;
  shape.paired = paired;
}

// A few shapes kept between lines: a laser beam draws twenty lines of one shape in a row.
const LineShape& ShapeOf(int dx, int dy, bool withEnd, std::span<const StampRow> stamp) {
  constexpr int kKept = 4;
  static thread_local LineShape kept[kKept];
  static thread_local int next = 0;
  const int width = static_cast<int>(stamp.size());
  for (const LineShape& s : kept) {
    if (s.valid && s.dx == dx && s.dy == dy && s.withEnd == withEnd && s.width == width) return s;
  }
  LineShape& s = kept[next];
  next = (next + 1) % kKept;
  BuildShape(s, dx, dy, withEnd, stamp);
  return s;
}

// Puts the shape's spans with the start point at (x, y), clipped to the usable area.
template <typename Put>
void PaintShape(Pen& pen, const LineShape& shape, int x, int y, Put put) {
  Surface& s = pen.Target();
  const int top = y + shape.top, count = static_cast<int>(shape.spans.size());
  const int first = std::max(0, -top), last = std::min(count - 1, s.UsableHeight() - 1 - top);
  if (first > last) return;
  const int right = s.UsableWidth() - 1;
  const size_t stride = static_cast<size_t>(s.width);
  Color* row = s.pixels.data() + static_cast<size_t>(top + first) * stride;
  for (int i = first; i <= last; ++i, row += stride) {
    const LineShape::Interval& span = shape.spans[static_cast<size_t>(i)];
    if (span.a > span.b) continue;
    const int a = std::max(x + span.a, 0), b = std::min(x + span.b, right);
    if (a > b) continue;
    if (b - a < 3) {
      // The short spans of steep lines: three writes cover up to three pixels, and a pixel
      // written twice is the same as written once.
      put(row[a]);
      put(row[(a + b) / 2]);
      put(row[b]);
      continue;
    }
    for (int px = a; px <= b; ++px) put(row[px]);
  }
}

}  // namespace

void TraceLine(Pen& pen, int x1, int y1, int x2, int y2, bool withEnd) {
  if (Beyond(x1) || Beyond(y1) || Beyond(x2) || Beyond(y2)) {
    const bool endInside = !Beyond(x2) && !Beyond(y2);
    if (!CutToReach(x1, y1, x2, y2)) return;
    withEnd = withEnd || !endInside;
  }
  if (y1 == y2 && pen.Thin() && x1 != x2) {
    // Horizontal thin lines (wipes, stripes) as one run.
    const int end = withEnd ? x2 : x2 + (x1 < x2 ? -1 : 1);
    pen.Span(std::min(x1, end), std::max(x1, end), y1);
    return;
  }
  if (x1 == x2 && pen.Thin() && y1 != y2) {
    // Vertical thin lines (rails) as one column.
    const int end = withEnd ? y2 : y2 + (y1 < y2 ? -1 : 1);
    pen.Column(x1, std::min(y1, end), std::max(y1, end));
    return;
  }
  const LineShape& shape = ShapeOf(x2 - x1, y2 - y1, withEnd, pen.Stamp());
  if (pen.Masking()) {
    PaintShape(pen, shape, x1, y1, [c = pen.Colour()](Color& p) { p &= c; });
  } else {
    PaintShape(pen, shape, x1, y1, [c = pen.Colour()](Color& p) { p = c; });
  }
}

namespace {

// Lines that the shape painting does not draw: thin level and upright lines take their own
// runs, and lines reaching far off the surface are cut first.
bool NeedsOwnPath(int x1, int y1, int x2, int y2, bool thin) {
  if (Beyond(x1) || Beyond(y1) || Beyond(x2) || Beyond(y2)) return true;
  return thin && ((y1 == y2 && x1 != x2) || (x1 == x2 && y1 != y2));
}

// One stroke placed on the surface: its shape's spans from row top on, and the rows on the
// surface, first .. first + rows - 1.
struct PlacedStroke {
  const LineShape* shape;
  int x, top, first, rows;
  Color colour;
};

// The strokes band by band: within a band of rows each stroke in turn puts its spans, so the
// order of the strokes on every pixel is kept while the band's rows stay in the cache.
template <bool kMask>
void PaintRows(Surface& s, const std::vector<PlacedStroke>& placed, int from, int to) {
  constexpr int kBand = 32;
  const int right = s.UsableWidth() - 1;
  const size_t stride = static_cast<size_t>(s.width);
  const auto put = [](Color& p, Color c) {
    if constexpr (kMask) p &= c;
    else p = c;
  };
  for (int band = from; band <= to; band += kBand) {
    const int bandEnd = std::min(band + kBand - 1, to);
    for (const PlacedStroke& p : placed) {
      const int r0 = std::max(band, p.first), r1 = std::min(bandEnd, p.first + p.rows - 1);
      if (r0 > r1) continue;
      const LineShape::Interval* span = p.shape->spans.data() + (r0 - p.top);
      const LineShape::Interval* end = span + (r1 - r0 + 1);
      Color* row = s.pixels.data() + static_cast<size_t>(r0) * stride;
      const Color c = p.colour;
      const int x = p.x;
      const LineShape& shape = *p.shape;
      if (shape.steady && (shape.paired || shape.narrow) && x + std::min(span->a, end[-1].a) >= 0 &&
          x + std::max(span->b, end[-1].b) <= right) {
        // Inside the surface on every row of the band: a span is written with a few fixed
        // writes, and a pixel written twice is the same as written once.
        if (shape.paired) {
          const uint64_t pair = static_cast<uint64_t>(c) << 32 | c;
          const auto putPair = [pair](Color* q) { PutBlock<kMask>(q, pair); };
          for (; span != end; ++span, row += stride) {
            putPair(row + x + span->a);
            putPair(row + x + span->b - 1);
          }
        } else {
          for (; span != end; ++span, row += stride) {
            const int a = x + span->a, b = x + span->b;
            put(row[a], c);
            put(row[(a + b) >> 1], c);
            put(row[b], c);
          }
        }
        continue;
      }
      for (; span != end; ++span, row += stride) {
        // Empty rows hold a far right start and a far left end, so they clip to nothing.
        const int a = std::max(p.x + span->a, 0), b = std::min(p.x + span->b, right);
        if (a > b) continue;
        put(row[a], c);
        put(row[(a + b) >> 1], c);
        put(row[b], c);
        if (b - a > 2)
          for (int px = a + 1; px < b; ++px) put(row[px], c);
      }
    }
  }
}

// Shapes kept from one bundle to the next: a beam keeps its slope for many frames, and the
// beams on a screen have a dozen slopes between them.
struct KeptShapes {
  std::vector<LineShape> shapes;
  std::vector<uint64_t> lastBundle;  // the bundle that last used each shape
  uint64_t bundle = 0;
  size_t next = 0;  // the slot a new shape takes once the store is full
};
constexpr size_t kKeptShapes = 32;

// The kept shape of a pen line without its end point, built when missing. A shape the current
// bundle uses is never replaced: a bundle of more slopes than the store holds makes it grow.
size_t KeptShapeOf(KeptShapes& kept, int dx, int dy, std::span<const StampRow> stamp) {
  const int width = static_cast<int>(stamp.size());
  for (size_t k = 0; k < kept.shapes.size(); ++k) {
    const LineShape& s = kept.shapes[k];
    if (s.dx == dx && s.dy == dy && s.width == width) {
      kept.lastBundle[k] = kept.bundle;
      return k;
    }
  }
  size_t k = kept.shapes.size();
  for (size_t tries = 0; k == kept.shapes.size() && tries < kept.shapes.size() && k >= kKeptShapes; ++tries) {
    const size_t slot = (kept.next + tries) % kept.shapes.size();
    if (kept.lastBundle[slot] != kept.bundle) k = slot;
  }
  if (k == kept.shapes.size()) {
    kept.shapes.emplace_back();
    kept.lastBundle.push_back(0);
  } else {
    kept.next = (k + 1) % kept.shapes.size();
  }
  BuildShape(kept.shapes[k], dx, dy, false, stamp);
  kept.lastBundle[k] = kept.bundle;
  return k;
}

}  // namespace

void TraceStrokes(Surface& s, std::span<const PenStroke> strokes) {
  if (strokes.empty()) return;
  Pen first(s, strokes.front().colour);
  const std::span<const StampRow> stamp = first.Stamp();
  static thread_local std::vector<int> ends;  // x1, y1, x2, y2 of every stroke
  ends.clear();
  bool ownPaths = false;
  for (const PenStroke& k : strokes) {
    const int x1 = PixelOf(k.x1), y1 = PixelOf(k.y1), x2 = PixelOf(k.x2), y2 = PixelOf(k.y2);
    ownPaths = ownPaths || NeedsOwnPath(x1, y1, x2, y2, first.Thin());
    ends.insert(ends.end(), {x1, y1, x2, y2});
  }
  if (ownPaths) {
    // Rare: one line after another, as PenLine draws them.
    for (size_t i = 0; i < strokes.size(); ++i) {
      Pen pen(s, strokes[i].colour);
      TraceLine(pen, ends[4 * i], ends[4 * i + 1], ends[4 * i + 2], ends[4 * i + 3], false);
    }
    return;
  }
  // Parallel lines share a shape; each distinct run and rise is built once and kept.
  static thread_local KeptShapes kept;
  ++kept.bundle;
  std::vector<LineShape>& shapes = kept.shapes;
  static thread_local std::vector<PlacedStroke> placed;
  static thread_local std::vector<size_t> shapeOf;
  placed.clear();
  shapeOf.clear();
  size_t k = 0;
  int from = INT_MAX, to = INT_MIN;
  const int height = s.UsableHeight();
  for (size_t i = 0; i < strokes.size(); ++i) {
    const int x1 = ends[4 * i], y1 = ends[4 * i + 1], dx = ends[4 * i + 2] - x1, dy = ends[4 * i + 3] - y1;
    if (i == 0 || shapes[k].dx != dx || shapes[k].dy != dy) k = KeptShapeOf(kept, dx, dy, stamp);
    const int top = y1 + shapes[k].top, count = static_cast<int>(shapes[k].spans.size());
    const int firstRow = std::max(top, 0), lastRow = std::min(top + count - 1, height - 1);
    if (firstRow > lastRow) continue;
    placed.push_back({nullptr, x1, top, firstRow, lastRow - firstRow + 1, strokes[i].colour & 0xFFFFFF});
    shapeOf.push_back(k);
    from = std::min(from, firstRow);
    to = std::max(to, lastRow);
  }
  if (placed.empty()) return;
  for (size_t i = 0; i < placed.size(); ++i) placed[i].shape = &shapes[shapeOf[i]];
  if (first.Masking()) PaintRows<true>(s, placed, from, to);
  else PaintRows<false>(s, placed, from, to);
}

}  // namespace plat
