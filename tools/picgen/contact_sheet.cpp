/*
 * Composes one large picture out of the generated sheets. ContactSheet places enlarged sheets and
 * a row of gates by file name, then asks StageScene for seven 300 x 400 mock-ups of the playing
 * field and copies them into the bottom row. StageScene works through a Scene, which owns the
 * field image and borrows the source pictures. Each Scene call paints over what earlier calls
 * left, so the call order is the layer order: background, gate, optional hatch, sprites, gauges.
 */
#include "contact_sheet.h"

#include <cctype>
#include <cmath>
#include <string>

#include "shell/sheet_layout.h"

namespace picgen {

namespace L = sheet;

namespace {

constexpr Rgb kPaper{92, 96, 104};

// A 3 x 5 pixel font for the captions: five rows of three cells per glyph.
struct Glyph {
  char c;
  const char* rows[5];
};
const Glyph kFont[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'.', {"...", "...", "...", "...", ".#."}}, {',', {"...", "...", "...", ".#.", "#.."}},
    {'(', {".#.", "#..", "#..", "#..", ".#."}}, {')', {".#.", "..#", "..#", "..#", ".#."}},
    {'-', {"...", "...", "###", "...", "..."}},
};

// Writes text in capitals at (x, y), each font cell k x k pixels.
void Caption(Image& canvas, const std::string& text, int x, int y, int k, Rgb colour) {
  for (char ch : text) {
    const char up = char(std::toupper(static_cast<unsigned char>(ch)));
    for (const Glyph& g : kFont) {
      if (g.c != up) continue;
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          if (g.rows[r][c] == '#') canvas.Fill(x + c * k, y + r * k, k, k, colour);
    }
    // Three glyph cells and one blank, so 8 pixels at k = 2. A character without a glyph, such as
    // a space, draws nothing but still advances.
    x += 4 * k;
  }
}

// Walks the destination and divides back to the source, so at k = 4 destination columns 4 to 7 all
// read source column 1 and pixels keep hard edges.
void PasteScaled(Image& canvas, const Image& src, int k, int dx, int dy) {
  for (int y = 0; y < src.height * k; ++y)
    for (int x = 0; x < src.width * k; ++x) canvas.Set(dx + x, dy + y, src.at(x / k, y / k));
}

// Lines and boxes in the game's mask mode: the pen colour ANDed into the picture.
void AndPixel(Image& img, int x, int y, Rgb c) {
  // AndBox and AndCircle do no clipping of their own; this test is what lets them run over the
  // edge.
  if (!img.contains(x, y)) return;
  Rgb& d = img.at(x, y);
  // A bitwise AND, not a minimum: 200 & 130 gives 128. A pen channel of 255 leaves the picture's
  // channel alone, 0 clears it and 128 keeps just its top bit.
  d = {uint8_t(d.r & c.r), uint8_t(d.g & c.g), uint8_t(d.b & c.b)};
}

// Both corners are included: x from 10 to 80 covers 71 columns.
void AndBox(Image& img, int x0, int y0, int x1, int y1, Rgb c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) AndPixel(img, x, y, c);
}

// Half-degree steps lie about 0.38 pixels apart at r = 44, so the outline has no gaps; beyond a
// radius of about 115 they would exceed one pixel. Pixels hit repeatedly get no darker, since
// ANDing the same pen again changes nothing.
void AndCircle(Image& img, double cx, double cy, double r, Rgb c) {
  for (int i = 0; i < 720; ++i) {
    const double a = i * 3.14159265358979323846 / 360;
    AndPixel(img, int(std::lround(cx + r * std::cos(a))), int(std::lround(cy + r * std::sin(a))), c);
  }
}

class Scene {
 public:
  // The source images are held by reference, so pics must outlive the Scene. The stage number
  // selects the background and gate by file name.
  Scene(const std::vector<Picture>& pics, int stage)
      : chara_(FindPicture(pics, "chara.bmp").image),
        chips_(FindPicture(pics, "chips.bmp").image),
        crash_(FindPicture(pics, "crash1.bmp").image),
        dam_(FindPicture(pics, "dam.bmp").image),
        bg_(FindPicture(pics, "bg" + std::to_string(stage) + ".bmp").image),
        gate_(FindPicture(pics, "gate" + std::to_string(stage) + ".bmp").image),
        out_(L::kFieldW, L::kFieldH) {}

  // The picture is pasted twice to wrap around. Stage 1 passes scroll 317, so t = 317: the first
  // copy fills rows 317 to 399 and the second, starting at -83, fills rows 0 to 316.
  void Background(int scroll, Rgb side, Rgb band) {
    const int t = scroll % 400;
    out_.CopyFrom(bg_, 0, 0, 300, 400, 0, t);
    out_.CopyFrom(bg_, 0, 0, 300, 400, 0, t - 400);
    // Every second column of a 20-pixel strip at each edge, so the background shows through
    // between the lines.
    for (int i = 0; i < 10; ++i)
      for (int y = 0; y < 400; ++y) {
        out_.Set(2 * i, y, side);
        out_.Set(280 + 2 * i, y, side);
      }
    // Bands repeat every 200 rows and move with t, each made of five lines two rows apart. At t =
    // 317 they start at rows 267 and 67, while the one at 467 lies below the field, so Set has to
    // ignore rows outside the image.
    for (int rung : {t, t + 200, t - 200})
      for (int k = 0; k < 5; ++k)
        for (int x = 20; x < 280; ++x) out_.Set(x, rung - 50 - 2 * k, band);
  }
  // The halves of the gate part by open pixels each, leaving a gap of 2 * open.
  void Gate(int gy, int open) {
    out_.CopyFrom(gate_, 0, 0, 150, 150, -open, gy);
    out_.CopyFrom(gate_, 150, 0, 150, 150, 150 + open, gy);
  }
  void Ship(int tilt, int x, int y) { DrawMasked(out_, chara_, 30 * tilt, 0, 30 * tilt, 30, 30, 30, x - 15, y - 15); }
  // The anchor is half the width across, but 12.5 rows down for cells 25 wide and 15 for the
  // others, although 30 rows are drawn either way. Halves round away from zero: 150 - 12.5 = 137.5
  // becomes 138.
  void Enemy(L::EnemyCell c, double x, double y) {
    const double up = c.width == 25 ? 12.5 : 15;
    DrawMasked(out_, chips_, c.x, L::kEnemyImageY, c.x, L::kEnemyMaskY, c.width, 30,
               int(std::lround(x - c.width / 2.0)), int(std::lround(y - up)));
  }
  // Image and mask are flipped together into a temporary 20 x 60 sheet, image on top and mask 30
  // rows below, so that they still line up in DrawMasked.
  void EnemyMirrored(double x, double y) {
    Image flipped(20, 60);
    for (int j = 0; j < 30; ++j)
      for (int i = 0; i < 20; ++i) {
        flipped.at(19 - i, j) = chips_.at(L::kSideTurretCell.x + i, L::kEnemyImageY + j);
        flipped.at(19 - i, 30 + j) = chips_.at(L::kSideTurretCell.x + i, L::kEnemyMaskY + j);
      }
    DrawMasked(out_, flipped, 0, 0, 0, 30, 20, 30, int(std::lround(x - 10)), int(std::lround(y - 15)));
  }
  void Core(int frame, double x, double y) {
    DrawMasked(out_, chips_, 20 * frame, 0, 20 * frame, 20, 20, 20, int(x - 10), int(y - 10));
  }
  // A flying bullet (kind 0, 1) or player shot (kind -1) with its tail.
  void Round(int kind, double x, double y, double heading) {
    // Headings are degrees clockwise from straight up, while cos and sin count from the right with
    // y pointing down, hence the - 90. Heading 180 becomes 90 degrees, which is (0, 1), straight
    // down.
    const double a = (heading - 90) * 3.14159265358979323846 / 180;
    const int body = kind < 0 ? L::kShotBodyX : L::BulletBodyX(kind);
    const int tail = kind < 0 ? L::kShotTailX : L::BulletTailX(kind);
    // The tail sits 5 pixels back along the heading and goes first, so the body overlaps it. In
    // the sheet each mask is 10 columns right of its image.
    DrawMasked(out_, chips_, tail, 40, tail + 10, 40, 10, 10, int(std::lround(x - 5 * std::cos(a) - 5)),
               int(std::lround(y - 5 * std::sin(a) - 5)));
    DrawMasked(out_, chips_, body, 40, body + 10, 40, 10, 10, int(std::lround(x - 5)), int(std::lround(y - 5)));
  }
  void Blast(int style, int frame, int x, int y) {
    DrawMasked(out_, crash_, 60 * frame, L::BlastImageY(style), 60 * frame, L::BlastMaskY(style), 60, 60, x - 30,
               y - 30);
  }
  void Burst(int pair, int frame, int x, int y) {
    DrawMasked(out_, dam_, 10 * frame, L::BurstImageY(pair), 10 * frame, L::BurstMaskY(pair), 10, 10, x - 5, y - 5);
  }
  // These bars are ANDed, so they tint whatever is already there and must come after the sprites
  // they cross.
  void Gauges() {
    AndBox(out_, 10, 365, 80, 370, {0, 128, 128});
    AndBox(out_, 10, 372, 130, 377, {0, 0, 128});
    AndBox(out_, 10, 379, 170, 389, {0, 0, 255});
    AndBox(out_, 50, 20, 190, 25, {255, 0, 0});
  }
  Image& out() { return out_; }

 private:
  const Image &chara_, &chips_, &crash_, &dam_, &bg_, &gate_;
  Image out_;
};

// stage must be 1 to 6: it indexes the six-entry colour tables without a check. The result is a
// copy of the scene's image, so it outlives the local Scene.
Image StageScene(const std::vector<Picture>& pics, int stage, bool hatch) {
  static const Rgb kSide[] = {{120, 150, 200}, {90, 160, 170},  {130, 160, 100},
                              {190, 140, 90},  {130, 135, 150}, {150, 120, 200}};
  static const Rgb kBand[] = {{170, 190, 230}, {150, 200, 210}, {170, 200, 140},
                              {220, 180, 130}, {170, 175, 190}, {190, 170, 230}};
  Scene s(pics, stage);
  s.Background(stage * 67 + 250, kSide[stage - 1], kBand[stage - 1]);
  // Starting at -95 leaves the gate's lowest 55 rows in view. The opening widens with the stage,
  // from a 16-pixel gap at stage 1 to 96 at stage 6.
  s.Gate(-95, 8 * stage);
  if (hatch) {  // the hatch darkens the background layers only
    const Image& h = FindPicture(pics, "hatch.bmp").image;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 300; ++x) AndPixel(s.out(), x, y, h.at(x, y));
  }
  // Enemies of every family, with their bullets fanning down.
  s.Enemy(L::kFanCell, 150, 90);
  s.Enemy(L::kFallingCell, 60, 130);
  s.Enemy(L::kAimedCell, 230, 140);
  s.Enemy(L::kLaserCell, 110, 190);
  s.Enemy(L::kRingCell, 200, 215);
  s.Enemy(L::kSideTurretCell, 35, 250);
  s.EnemyMirrored(265, 265);
  // Two fans of seven bullets, headings 10 degrees apart. The first spans 150 to 210, centred on
  // straight down; the second is turned back by 0.5 radians in position and 28 degrees in heading,
  // nearly the same angle, so its bullets still point outwards.
  for (int i = 0; i < 7; ++i) {
    const double h = 150 + 10 * i;
    const double a = (h - 90) * 3.14159265358979323846 / 180;
    s.Round(0, 230 + 40 * std::cos(a), 140 + 40 * std::sin(a), h);
    s.Round(1, 150 + 55 * std::cos(a - 0.5), 100 + 55 * std::sin(a - 0.5), h - 28);
  }
  // Eight bullets on a circle of radius 26, each heading straight away from its centre.
  for (int i = 0; i < 8; ++i) {
    const double h = i * 45;
    const double a = (h - 90) * 3.14159265358979323846 / 180;
    s.Round(0, 110 + 26 * std::cos(a), 190 + 26 * std::sin(a), h);
  }
  s.Core(stage % 8, 150, 40);
  AndCircle(s.out(), 150, 310, 44, {13 * 10, 13 * 10, 255});
  // Five pairs of shots mirrored about x = 150, spreading 4 pixels further out per row and leaning
  // alternately 4 and 8 degrees.
  for (int i = 0; i < 5; ++i) {
    s.Round(-1, 143 - 4 * i, 300 - 26 * i, -4.0 * (i % 2 + 1));
    s.Round(-1, 157 + 4 * i, 300 - 26 * i, 4.0 * (i % 2 + 1));
  }
  // The stage number also picks the animation frame, so the six scenes show different moments.
  // Stage 6 reaches frame 8 on the next line, the last of a nine-frame row, so that offset cannot
  // grow.
  s.Blast(1, stage + 1, 70, 300);
  s.Blast(0, stage + 2, 235, 320);
  s.Burst(0, stage, 118, 240);
  s.Burst(1, stage + 1, 150, 160);
  s.Burst(0, 2, 180, 300);
  s.Ship(stage % 3, 150, 335);
  s.Gauges();
  // Drawn after the gauges, so this blast covers parts of the bars instead of being tinted by
  // them.
  if (stage == 6) s.Blast(2, 3, 150, 375);
  return s.out();
}

}  // namespace

Image ContactSheet(const std::vector<Picture>& pictures) {
  constexpr int kGap = 10, kCap = 18;  // space around blocks, height of a caption line
  constexpr Rgb kInk{235, 238, 244};
  // Each row starts below the previous one plus a gap and a caption line: gates_y = 18 + 720 + 10
  // + 18 = 766 and scenes_y = 766 + 150 + 10 + 18 = 944.
  const int gates_y = kCap + 720 + kGap + kCap, scenes_y = gates_y + 150 + kGap + kCap;
  // Seven columns of 310 plus a closing gap make 2180 pixels: six stages and the extra hatched
  // scene.
  Image canvas(7 * (300 + kGap) + kGap, scenes_y + 400 + kGap, kPaper);
  auto block = [&](const std::string& file, int k, int x, int y, const std::string& caption) {
    // Text is 10 pixels high at k = 2 and starts 15 above the block, which leaves 5 clear rows.
    Caption(canvas, caption, x, y - kCap + 3, 2, kInk);
    PasteScaled(canvas, FindPicture(pictures, file).image, k, x, y);
  };
  block("crash1.bmp", 2, kGap, kCap, "crash1.bmp x2  rows A, B, C: boss core, enemies, ship");
  block("chips.bmp", 4, 1100, kCap, "chips.bmp x4");
  block("chara.bmp", 4, 1100, kCap + 440 + kCap + 4, "chara.bmp x4");
  block("dam.bmp", 4, 1480, kCap + 440 + kCap + 4, "dam.bmp x4");
  block("hatch.bmp", 1, 1860, kCap, "hatch.bmp");
  for (int s = 1; s <= 6; ++s) {
    const int x = kGap + (s - 1) * (300 + kGap);
    block("gate" + std::to_string(s) + ".bmp", 1, x, gates_y, "gate" + std::to_string(s) + ".bmp");
    Caption(canvas, "stage " + std::to_string(s), x, scenes_y - kCap + 3, 2, kInk);
    canvas.CopyFrom(StageScene(pictures, s, false), 0, 0, 300, 400, x, scenes_y);
  }
  Caption(canvas, "stage 1, hatch on", kGap + 6 * 310, scenes_y - kCap + 3, 2, kInk);
  canvas.CopyFrom(StageScene(pictures, 1, true), 0, 0, 300, 400, kGap + 6 * 310, scenes_y);
  return canvas;
}

}  // namespace picgen
