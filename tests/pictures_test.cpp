// Checks the pictures that picgen writes into the bmp folder: their sizes,
// the cells the game cuts from them, the masked-sprite rule, seamless
// backgrounds, the pale field and output that never changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The macro and the text after it are joined by the compiler as neighbouring literals, so the
// macro must expand to a string literal.
const std::string kBmpDir = SOSHOJIN_DATA_DIR "/bmp";
const std::string kPicgen = SOSHOJIN_DATA_DIR "/tools/picgen/picgen";
const std::string kAssets = SOSHOJIN_SOURCE_DIR "/assets/pictures";

// The fixture loads exactly these files and the picgen test compares them byte for byte. A new
// picture must be added here before Get can return it.
const char* const kFiles[] = {"chara.bmp", "chips.bmp", "crash1.bmp", "dam.bmp",   "hatch.bmp", "bg1.bmp",
                              "bg2.bmp",   "bg3.bmp",   "bg4.bmp",    "bg5.bmp",   "bg6.bmp",   "gate1.bmp",
                              "gate2.bmp", "gate3.bmp", "gate4.bmp",  "gate5.bmp", "gate6.bmp"};

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

// The weights add up to 1, so the result stays between 0 and 255 and a grey of value v gives v.
double Luma(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  // Row 0 is the top row. There is no bounds check, so callers must stay inside width and height.
  Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// A file that cannot be opened gives an empty vector, which ReadBmp then reports as not being a
// BMP file.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads n bytes with the lowest first by starting at the highest: 0x2C 0x01 becomes 0x01, then
// 0x12C, which is 300. The caller must have checked that the bytes exist.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// A reader for exactly what the game needs: uncompressed 24-bit BMP.
// Returns an empty picture and sets *why when the file is not one.
Picture ReadBmp(const std::string& path, std::string* why) {
  const std::vector<uint8_t> b = ReadBytes(path);
  // 54 bytes are the 14-byte file header and the 40-byte info header. The size is tested first so
  // that no later header read runs past the end. The comma stores the cause before the empty
  // picture is returned.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return *why = "not a BMP file", Picture{};
  if (Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0) return *why = "not uncompressed 24-bit", Picture{};
  Picture p;
  p.width = int32_t(Le(b, 18, 4));
  const int32_t h = int32_t(Le(b, 22, 4));
  p.height = std::abs(h);
  // Rows are padded to a multiple of four bytes: a width of 90 needs 270 bytes of pixels and takes
  // 272 in the file.
  const size_t offset = Le(b, 10, 4), stride = (size_t(p.width) * 3 + 3) / 4 * 4;
  if (p.width <= 0 || b.size() < offset + stride * p.height) return *why = "file too short", Picture{};
  p.pixels.resize(size_t(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    // A positive height means the rows are stored from the bottom up, so in a picture 400 high,
    // row 0 is read from stored row 399. A negative height means they already run from the top
    // down.
    const size_t row = offset + stride * size_t(h > 0 ? p.height - 1 - y : y);
    // The file stores blue, green, red, so the offsets run backwards to fill r, g, b.
    for (int x = 0; x < p.width; ++x)
      p.pixels[size_t(y) * p.width + x] = {b[row + 3 * x + 2], b[row + 3 * x + 1], b[row + 3 * x]};
  }
  return p;
}

class PicturesTest : public ::testing::Test {
 protected:
  // Runs once before the first test, so the files are read a single time and shared. A reading
  // error is kept instead of asserted here, and the size test reports it under the file's name.
  static void SetUpTestSuite() {
    for (const char* file : kFiles) {
      std::string why;
      pictures_[file] = ReadBmp(kBmpDir + "/" + file, &why);
      errors_[file] = why;
    }
  }
  // at() throws for a name that was not loaded, where operator[] would quietly insert an empty
  // picture.
  static const Picture& Get(const std::string& file) { return pictures_.at(file); }
  static inline std::map<std::string, Picture> pictures_;
  static inline std::map<std::string, std::string> errors_;
};

TEST_F(PicturesTest, EveryFileIsA24BitBmpOfItsSurfacesUsableSize) {
  const struct {
    const char* file;
    int width, height;
  } cases[] = {{"chara.bmp", 90, 60},   {"chips.bmp", 160, 110}, {"crash1.bmp", 540, 360}, {"dam.bmp", 90, 40},
               {"hatch.bmp", 300, 400}, {"bg1.bmp", 300, 400},   {"bg2.bmp", 300, 400},    {"bg3.bmp", 300, 400},
               {"bg4.bmp", 300, 400},   {"bg5.bmp", 300, 400},   {"bg6.bmp", 300, 400},    {"gate1.bmp", 300, 150},
               {"gate2.bmp", 300, 150}, {"gate3.bmp", 300, 150}, {"gate4.bmp", 300, 150},  {"gate5.bmp", 300, 150},
               {"gate6.bmp", 300, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(errors_[c.file], "");
    EXPECT_EQ(Get(c.file).width, c.width);
    EXPECT_EQ(Get(c.file).height, c.height);
  }
}

// One masked sprite: where the game takes its image and mask cells.
struct Cell {
  // Not just a label: some tests pick cells by the prefixes \"blast\" and \"burst\" or the name
  // \"sideways\", and read the frame number from the last character.
  std::string name;
  const char* file;
  int image_x, image_y, mask_x, mask_y, width, height;
};

std::vector<Cell> AllMaskedCells() {
  std::vector<Cell> cells;
  // The three masks lie directly below their images, 30 rows down.
  for (int t = 0; t < 3; ++t)
    cells.push_back({"ship " + std::to_string(t), "chara.bmp", 30 * t, 0, 30 * t, 30, 30, 30});
  for (int f = 0; f < 8; ++f)
    cells.push_back({"core " + std::to_string(f), "chips.bmp", 20 * f, 0, 20 * f, 20, 20, 20});
  cells.push_back({"shot body", "chips.bmp", 0, 40, 10, 40, 10, 10});
  cells.push_back({"shot tail", "chips.bmp", 20, 40, 30, 40, 10, 10});
  // k = 0 takes its body from x 60 with the mask at 70, k = 1 from x 100 with the mask at 110. The
  // test of normal and heavy bullets reads these same two body cells.
  for (int k = 0; k < 2; ++k) {
    cells.push_back({"bullet body " + std::to_string(k), "chips.bmp", 60 + 40 * k, 40, 70 + 40 * k, 40, 10, 10});
    cells.push_back({"bullet tail " + std::to_string(k), "chips.bmp", 80 + 40 * k, 40, 90 + 40 * k, 40, 10, 10});
  }
  // The turret's columns 72 to 96 lie inside the carrier's 60 to 109, so both cells cut from the
  // same pixels and a change to one picture affects the other.
  const struct {
    const char* name;
    int x, width;
  } enemies[] = {{"falling", 0, 30}, {"aimed", 30, 30}, {"carrier", 60, 50},
                 {"turret", 72, 25}, {"ring", 110, 30}, {"sideways", 140, 20}};
  for (const auto& e : enemies) cells.push_back({e.name, "chips.bmp", e.x, 50, e.x, 80, e.width, 30});
  // Each style takes 120 rows, 60 of images and then 60 of masks. Style 2, frame 8 has its image
  // at (480, 240) and its mask at (480, 300), which ends exactly at the corner of the 540 x 360
  // picture.
  for (int s = 0; s < 3; ++s)
    for (int f = 0; f < 9; ++f)
      cells.push_back({"blast " + std::to_string(s) + "/" + std::to_string(f), "crash1.bmp", 60 * f, 120 * s, 60 * f,
                       120 * s + 60, 60, 60});
  // The same layout at a smaller scale: 10 rows of images, then 10 of masks, so the second set
  // starts at row 20.
  for (int p = 0; p < 2; ++p)
    for (int f = 0; f < 9; ++f)
      cells.push_back({"burst " + std::to_string(p) + "/" + std::to_string(f), "dam.bmp", 10 * f, 20 * p, 10 * f,
                       20 * p + 10, 10, 10});
  return cells;
}

// Opaque pixels of a cell (mask white), and their colours from the image cell.
std::vector<Rgb> SpriteColours(const Picture& p, const Cell& c) {
  std::vector<Rgb> out;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (p.at(c.mask_x + x, c.mask_y + y) == kWhite) out.push_back(p.at(c.image_x + x, c.image_y + y));
  return out;
}

TEST_F(PicturesTest, MaskCellsAreBlackAndWhiteAndImagesAreWhiteExactlyOutsideTheMask) {
  for (const Cell& c : AllMaskedCells()) {
    SCOPED_TRACE(c.name);
    const Picture& p = Get(c.file);
    // ASSERT, because the loops below read pixels without a bounds check and must not start on a
    // picture that is too small.
    ASSERT_LE(c.image_x + c.width, p.width);
    ASSERT_LE(c.mask_y + c.height, p.height);
    int faults = 0, opaque = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const Rgb m = p.at(c.mask_x + x, c.mask_y + y), i = p.at(c.image_x + x, c.image_y + y);
        if (m != kWhite && m != kBlack) ++faults;
        // The two must agree: a black mask needs a white image pixel, and a white mask needs an
        // image pixel of some other colour. Either mismatch counts as a fault.
        if ((m == kBlack) != (i == kWhite)) ++faults;
        opaque += m == kWhite;
      }
    EXPECT_EQ(faults, 0);
    // The last explosion frames may thin out to a few sparks, but nothing is empty.
    EXPECT_GT(opaque, 0);
  }
}

TEST_F(PicturesTest, SpritesSitInTheMiddleOfTheirCellsWhereTheGameCentresThem) {
  for (const Cell& c : AllMaskedCells()) {
    // The last frames of bursts and explosions are a few scattered sparks.
    const bool animated = c.name.rfind("blast", 0) == 0 || c.name.rfind("burst", 0) == 0;
    // The last character is the frame digit, so \"blast 1/7\" is skipped and \"blast 1/5\" is not.
    // The prefix is needed as well, since \"core 7\" also ends in a high digit.
    if (animated && c.name.back() >= '6') continue;
    SCOPED_TRACE(c.name);
    const Picture& p = Get(c.file);
    // Sums for the centre of gravity of the mask. Adding 0.5 takes each pixel at its middle, so a
    // completely filled cell 30 wide averages 15.0, exactly half its width.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (p.at(c.mask_x + x, c.mask_y + y) == kWhite) sx += x + 0.5, sy += y + 0.5, ++n;
    ASSERT_GT(n, 0);
    // Sideways turrets hang on a wall mount at their left; everything else is centred.
    const double slack = c.name == "sideways" ? 4 : c.width >= 60 ? 6 : 2;
    EXPECT_NEAR(sx / n, c.width / 2.0, slack);
    EXPECT_NEAR(sy / n, c.height / 2.0, c.width >= 60 ? 6 : 2.5);
  }
}

TEST_F(PicturesTest, DrawnLikeTheGameASpriteLeavesTheFieldAroundItUntouched) {
  // The top left corner of this background serves as the field. The largest cell is 60 x 60, so it
  // fits.
  const Picture& bg = Get("bg3.bmp");
  for (const Cell& c : AllMaskedCells()) {
    SCOPED_TRACE(c.name);
    const Picture& p = Get(c.file);
    int changed_outside = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const Rgb d = bg.at(x, y), m = p.at(c.mask_x + x, c.mask_y + y), s = p.at(c.image_x + x, c.image_y + y);
        // OR with the mask, then AND with the image. A black mask over a white image gives (d | 0)
        // & 255 = d, so the field stays. A white mask gives (d | 255) & s = s, so the sprite
        // replaces it.
        const Rgb out{(d.r | m.r) & s.r, (d.g | m.g) & s.g, (d.b | m.b) & s.b};
        if (m == kBlack && out != d) ++changed_outside;
        if (m == kWhite) {
          EXPECT_EQ(out, s);
        }
      }
    EXPECT_EQ(changed_outside, 0);
  }
}

TEST_F(PicturesTest, LaserTurretIsTheMiddleOfTheFanCarrierWhichHasWings) {
  const Picture& chips = Get("chips.bmp");
  // Counts the opaque pixels in the enemies' mask rows, from column x0 up to but not including x1.
  auto coverage = [&](int x0, int x1) {
    int n = 0;
    for (int y = 80; y < 110; ++y)
      for (int x = x0; x < x1; ++x) n += chips.at(x, y) == kWhite;
    return n;
  };
  // The left wing area is 12 x 30 = 360 pixels and the right one 13 x 30 = 390, so each must be
  // more than a quarter filled. The body area has 750.
  EXPECT_GT(coverage(60, 72), 100) << "left wing";
  EXPECT_GT(coverage(97, 110), 100) << "right wing";
  EXPECT_GT(coverage(72, 97), 300) << "turret body";
  // Seen alone the turret shows no wing stubs: its edge columns hold only the joints.
  EXPECT_LE(coverage(72, 73), 8);
  EXPECT_LE(coverage(96, 97), 8);
}

TEST_F(PicturesTest, SidewaysTurretHangsOnTheLeftAndAimsRight) {
  // The game mirrors this cell for the turrets that face left.
  const Picture& chips = Get("chips.bmp");
  // Gives the last opaque column of a row in the cell's mask, or -1 when the row has none.
  auto rightmost = [&](int y) {
    int r = -1;
    for (int x = 0; x < 20; ++x)
      if (chips.at(140 + x, 80 + y) == kWhite) r = x;
    return r;
  };
  // Row 15 is at half height. Columns run from 0 to 19, so the barrel must end in one of the last
  // two.
  EXPECT_GE(rightmost(15), 18) << "the barrel reaches the right edge";
  EXPECT_LE(rightmost(4), 8) << "the mount's top stays on the left";
  EXPECT_LE(rightmost(25), 8) << "the mount's foot stays on the left";
}

// The distance from the centre to the middle of the farthest pixel, or 0 without points. Pixel (0,
// 0) of a 60 x 60 cell lies about 41.7 from (30, 30).
double Extent(const std::vector<std::pair<int, int>>& points, double cx, double cy) {
  double e = 0;
  for (auto [x, y] : points) e = std::max(e, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
  return e;
}

TEST_F(PicturesTest, ExplosionsGrowAndFadeAndAnimationsChangeEveryFrame) {
  const Picture& crash = Get("crash1.bmp");
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE("style " + std::to_string(s));
    std::vector<int> area;
    std::vector<double> extent;
    for (int f = 0; f < 9; ++f) {
      std::vector<std::pair<int, int>> on;
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
          if (crash.at(60 * f + x, 120 * s + 60 + y) == kWhite) on.push_back({x, y});
      area.push_back(int(on.size()));
      extent.push_back(Extent(on, 30, 30));
    }
    const int peak = *std::max_element(area.begin(), area.end());
    // The limits depend on the largest frame of the same style, so big and small explosions can
    // share them. With a peak of 2000 pixels, frame 0 must stay under 1000 and frame 8 under 500.
    EXPECT_LT(area[0], peak / 2) << "starts small";
    EXPECT_LT(area[8], peak / 4) << "fades away";
    // The extent may stand still but not shrink up to frame 5. Later frames are left out because a
    // few scattered sparks decide their extent.
    for (int f = 1; f < 6; ++f) EXPECT_GE(extent[f], extent[f - 1]) << "frame " << f;
    EXPECT_GT(extent[5], 2 * extent[0]);
  }
  // Every frame of the boss core, the bursts and the explosions differs from the one before.
  auto same = [](const Picture& p, int x0, int y0, int x1, int y1, int w, int h) {
    // Compares two image cells pixel by pixel and stops at the first difference.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!(p.at(x0 + x, y0 + y) == p.at(x1 + x, y1 + y))) return false;
    return true;
  };
  for (int f = 1; f < 8; ++f) EXPECT_FALSE(same(Get("chips.bmp"), 20 * f, 0, 20 * f - 20, 0, 20, 20)) << f;
  // Frame 0 against frame 4, whose cell starts at x 80. Differences between neighbours alone would
  // also allow two alternating pictures.
  EXPECT_FALSE(same(Get("chips.bmp"), 0, 0, 80, 0, 20, 20)) << "the core pulses";
  for (int f = 1; f < 9; ++f) {
    for (int p = 0; p < 2; ++p) EXPECT_FALSE(same(Get("dam.bmp"), 10 * f, 20 * p, 10 * f - 10, 20 * p, 10, 10)) << f;
    for (int s = 0; s < 3; ++s) EXPECT_FALSE(same(crash, 60 * f, 120 * s, 60 * f - 60, 120 * s, 60, 60)) << f;
  }
}

Rgb Mean(const std::vector<Rgb>& colours) {
  double r = 0, g = 0, b = 0;
  for (Rgb c : colours) r += c.r, g += c.g, b += c.b;
  // At least 1, so an empty list gives black instead of a division by zero.
  const double n = std::max<size_t>(1, colours.size());
  return {int(r / n), int(g / n), int(b / n)};
}

TEST_F(PicturesTest, HeavyBulletsAreBiggerAndOfAnotherColourThanNormalOnes) {
  const Picture& chips = Get("chips.bmp");
  const auto normal = SpriteColours(chips, {"normal", "chips.bmp", 60, 40, 70, 40, 10, 10});
  const auto heavy = SpriteColours(chips, {"heavy", "chips.bmp", 100, 40, 110, 40, 10, 10});
  // More than a quarter bigger: 40 normal pixels require at least 51 heavy ones. Multiplying
  // before dividing keeps the rounding small.
  EXPECT_GT(heavy.size(), normal.size() * 5 / 4);
  const Rgb a = Mean(normal), b = Mean(heavy);
  EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 120);
}

TEST_F(PicturesTest, SpritesStandOutInStrongColoursAgainstThePaleField) {
  for (const Cell& c : AllMaskedCells()) {
    if (c.name.rfind("blast", 0) == 0 || c.name.rfind("burst", 0) == 0) continue;
    SCOPED_TRACE(c.name);
    const auto colours = SpriteColours(Get(c.file), c);
    int strong = 0;
    for (Rgb p : colours) {
      const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      // A pixel is strong when it is dark or its channels lie far apart. Yellow (255, 220, 0) has
      // a brightness near 205 but a spread of 255, so it counts; grey (200, 200, 200) fails both.
      strong += Luma(p) < 150 || hi - lo > 110;
    }
    // Doubling the count asks for at least half without rounding an odd total down.
    EXPECT_GE(strong * 2, int(colours.size()));
  }
}

TEST_F(PicturesTest, BackgroundsTileSeamlesslyFromTheirLastRowIntoTheFirst) {
  for (int s = 1; s <= 6; ++s) {
    const Picture& bg = Get("bg" + std::to_string(s) + ".bmp");
    SCOPED_TRACE(s);
    // The average over a row of the summed channel differences to another row: 0 for equal rows,
    // 765 for black against white.
    auto row_step = [&](int y0, int y1) {
      double d = 0;
      for (int x = 0; x < bg.width; ++x) {
        const Rgb a = bg.at(x, y0), b = bg.at(x, y1);
        d += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
      return d / bg.width;
    };
    double worst = 0;
    for (int y = 0; y + 1 < bg.height; ++y) worst = std::max(worst, row_step(y, y + 1));
    // The wrap is no harder an edge than the picture's own rows.
    EXPECT_LE(row_step(399, 0), worst);
    // The second limit looks only at the steps on both sides of the wrap: at most four times their
    // mean, plus 1. Steps of 2 and 4 allow less than 13. The 1 keeps the limit above zero where
    // the neighbouring rows are equal.
    EXPECT_LT(row_step(399, 0), 4 * (row_step(398, 399) + row_step(0, 1)) / 2 + 1);
  }
}

TEST_F(PicturesTest, BackgroundsAndGatesArePaleAndLowInContrast) {
  std::vector<std::string> fields;
  for (int s = 1; s <= 6; ++s) {
    fields.push_back("bg" + std::to_string(s) + ".bmp");
    fields.push_back("gate" + std::to_string(s) + ".bmp");
  }
  for (const std::string& file : fields) {
    SCOPED_TRACE(file);
    const Picture& p = Get(file);
    double sum = 0, sum2 = 0, darkest = 255;
    int bright = 0;
    for (Rgb c : p.pixels) {
      const double l = Luma(c);
      // The sum and the sum of squares are enough for the deviation later, as the root of the mean
      // square minus the squared mean, so one pass over the pixels will do.
      sum += l, sum2 += l * l, darkest = std::min(darkest, l);
      bright += l >= 0.75 * 255;
    }
    const double n = double(p.pixels.size()), mean = sum / n;
    EXPECT_GE(bright, 0.9 * n) << "nine in ten pixels above 75 % brightness";
    EXPECT_GE(darkest, 0.5 * 255) << "no dark spots";
    // On the scale of 255 the three limits are 191.25 for bright pixels, 127.5 for the darkest one
    // and 20.4 for the deviation.
    EXPECT_LE(std::sqrt(sum2 / n - mean * mean), 0.08 * 255) << "low contrast";
  }
  // Two backgrounds are never the same picture.
  for (int a = 1; a <= 6; ++a)
    for (int b = a + 1; b <= 6; ++b)
      EXPECT_NE(Get("bg" + std::to_string(a) + ".bmp").pixels, Get("bg" + std::to_string(b) + ".bmp").pixels);
}

TEST_F(PicturesTest, GateFilesHoldTheLeftDoorAndItsMirrorImage) {
  for (int s = 1; s <= 6; ++s) {
    const Picture& g = Get("gate" + std::to_string(s) + ".bmp");
    SCOPED_TRACE(s);
    int faults = 0;
    // Column 0 is compared with 299 and column 149 with 150, so going through the left half covers
    // the whole width.
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 150; ++x) faults += !(g.at(x, y) == g.at(299 - x, y));
    EXPECT_EQ(faults, 0);
  }
}

TEST_F(PicturesTest, HatchIsAFineBlackAndWhitePattern) {
  const Picture& h = Get("hatch.bmp");
  int black = 0, longest = 0;
  for (int y = 0; y < h.height; ++y) {
    int run = 0;
    for (int x = 0; x < h.width; ++x) {
      const Rgb c = h.at(x, y);
      ASSERT_TRUE(c == kWhite || c == kBlack) << x << "," << y;
      // The run starts again at each white pixel and each new row, so only horizontal runs are
      // measured.
      run = c == kBlack ? run + 1 : 0;
      black += c == kBlack;
      longest = std::max(longest, run);
    }
  }
  EXPECT_LE(longest, 2);
  // Of the 120000 pixels, more than 12000 and fewer than 60000 must be black.
  EXPECT_GT(black, h.width * h.height / 10);
  EXPECT_LT(black, h.width * h.height / 2);
}

// Single quotes keep spaces and special characters from the shell. The text must not contain a
// single quote itself, which would end the quoting.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs picgen with the given arguments; returns its exit status and what it printed.
int RunPicgen(const std::string& args, std::string* printed) {
  const fs::path log = fs::temp_directory_path() / ("picgen_test_" + std::to_string(::getpid()) + ".log");
  // The emulator text is joined straight onto the quoted path, so a separating space must be part
  // of it. 2>&1 comes after the redirection so that error messages reach the log too. The result
  // is what std::system returns, which the callers only compare with 0.
  const int status = std::system(
      (SOSHOJIN_EMULATOR + Quote(kPicgen) + " " + args + " >" + Quote(log.string()) + " 2>&1").c_str());
  std::ifstream in(log);
  printed->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  fs::remove(log);
  return status;
}

class PicgenRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("picgen_test_" + std::to_string(::getpid()));
    // Clears what a run with the same process id may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PicgenRunTest, TwoRunsWriteTheSameBytesAsTheBuild) {
  std::string printed;
  ASSERT_EQ(RunPicgen("--assets " + Quote(kAssets) + " " + Quote((dir_ / "a").string()), &printed), 0) << printed;
  ASSERT_EQ(RunPicgen("--assets " + Quote(kAssets) + " " + Quote((dir_ / "b").string()), &printed), 0) << printed;
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    const auto a = ReadBytes((dir_ / "a" / file).string());
    // ReadBytes returns nothing for a missing file, so without this check two missing files would
    // count as equal.
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadBytes((dir_ / "b" / file).string()));
    EXPECT_TRUE(a == ReadBytes(kBmpDir + "/" + file));
  }
}

TEST_F(PicgenRunTest, WritesAContactSheetAsPng) {
  std::string printed;
  const fs::path sheet = dir_ / "sheet.png";
  ASSERT_EQ(RunPicgen("--assets " + Quote(kAssets) + " --contact-sheet " + Quote(sheet.string()), &printed), 0)
      << printed;
  const auto bytes = ReadBytes(sheet.string());
  // The signature and the image header's width and height end at byte 24. The width is in bytes 16
  // to 19, highest first.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  // Wide enough for the six backgrounds side by side, and one more with the hatch.
  const uint32_t width = uint32_t(bytes[16]) << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19];
  EXPECT_GE(width, 7u * 300);
}

TEST_F(PicgenRunTest, FaultySourcesEndInOneMessageNamingTheCause) {
  const struct {
    const char* fault;
    const char* ship_text;  // replaces ship.txt; nullptr leaves the file out
    const char* expected;
  } cases[] = {
      {"missing file", nullptr, "cannot open sprite file"},
      {"short row", "colour K 1 2 3\nsprite ship_level 30 30\nKKK\n", "ship.txt:3: row of sprite 'ship_level' has 3"},
      {"unknown colour", "sprite ship_level 2 1\nQQ\n", "character 'Q' has no colour"},
      {"pure white", "colour W 255 255 255\n", "pure white"},
      {"wrong size", "colour K 1 2 3\nsprite ship_level 2 1\nKK\nsprite ship_right 2 1\nKK\n", "must be 30 x 30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const fs::path assets = dir_ / "assets";
    // The folder is built afresh for each case, so no ship.txt survives from the one before. The
    // real enemies.txt is copied in, which leaves the ship file as the only source of faults.
    fs::remove_all(assets);
    fs::create_directories(assets);
    fs::copy_file(kAssets + "/enemies.txt", assets / "enemies.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // picgen starts.
    if (c.ship_text) std::ofstream(assets / "ship.txt") << c.ship_text;
    std::string printed;
    EXPECT_NE(RunPicgen("--assets " + Quote(assets.string()) + " " + Quote((dir_ / "out").string()), &printed), 0);
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    // One line break means one message, with no follow-up errors after the first.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  }
}

}  // namespace
