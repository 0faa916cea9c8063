/*
 * Builds the stage that the drawing tests start from and reads back what they drew. Constructing a
 * Scene sizes and paints the sheets, sizes the enemy tables, sets mid-stage values and clears the
 * back buffer. The Place functions then only write table entries, so nothing appears until a test
 * calls a drawing function. The search functions afterwards look at the back buffer alone.
 */
#include "render_fixture.h"

#include <cmath>

#include "shell/sheet_layout.h"

namespace rendertest {

namespace {

const plat::Color kBlack = plat::Rgb(0, 0, 0);
const plat::Color kWhite = plat::Rgb(255, 255, 255);

// One masked sprite on a sheet: the mask cell a white silhouette on black, the image cell the
// pixel codes inside the same silhouette on white.
void PaintSprite(plat::Surface& s, Sheet tag, int maskX, int maskY, int imageX, int imageY, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The one-pixel border leaves a 28 x 28 silhouette in a 30 x 30 cell, so tests can tell a
      // sprite's surround from its inside.
      const bool inside = x > 0 && y > 0 && x < w - 1 && y < h - 1;
      s.Put(maskX + x, maskY + y, inside ? kWhite : kBlack);
      s.Put(imageX + x, imageY + y, inside ? Code(tag, imageX + x, imageY + y) : kWhite);
    }
  }
}

// For pictures without a mask: each pixel carries its code. Code keeps x in 10 bits and y in 9, so
// a sheet must stay below 1024 x 512.
void PaintPicture(plat::Surface& s, Sheet tag, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Put(x, y, Code(tag, x, y));
}

void Sheets(GameState& g) {
  g.PicChara.SetSize(sheet::kCharaSurface.w, sheet::kCharaSurface.h);
  g.PicBG.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
  g.PicHatch.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
  g.PicGate.SetSize(sheet::kGateSurface.w, sheet::kGateSurface.h);
  g.PicChips.SetSize(sheet::kChipsSurface.w, sheet::kChipsSurface.h);
  g.PicCrash.SetSize(sheet::kCrashSurface.w, sheet::kCrashSurface.h);
  g.PicDamage.SetSize(sheet::kDamSurface.w, sheet::kDamSurface.h);
  g.PicBack.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);

  for (int t = 0; t < 3; ++t) PaintSprite(g.PicChara, kChara, 30 * t, 30, 30 * t, 0, 30, 30);

  for (int f = 0; f < 8; ++f) PaintSprite(g.PicChips, kChips, 20 * f, 20, 20 * f, 0, 20, 20);
  // Shots and bullets have their mask ten pixels to the right of the image; the other sprites have
  // it below.
  PaintSprite(g.PicChips, kChips, 10, 40, 0, 40, 10, 10);   // shot body
  PaintSprite(g.PicChips, kChips, 30, 40, 20, 40, 10, 10);  // shot tail
  for (int k = 0; k < 2; ++k) {
    PaintSprite(g.PicChips, kChips, 70 + 40 * k, 40, 60 + 40 * k, 40, 10, 10);  // bullet body
    PaintSprite(g.PicChips, kChips, 90 + 40 * k, 40, 80 + 40 * k, 40, 10, 10);  // bullet tail
  }
  // Left edge and width of each cell. The 25-pixel cell that some patterns take from x 72 lies
  // inside the one from 60 to 109, so it needs no entry.
  const int enemyCells[][2] = {{0, 30}, {30, 30}, {60, 50}, {110, 30}, {140, 20}};
  for (const auto& cell : enemyCells) PaintSprite(g.PicChips, kChips, cell[0], 80, cell[0], 50, cell[1], 30);

  // Nine frames for each of three explosion styles, A, B and C from the top, each mask 60 pixels
  // below its image.
  for (int f = 0; f < 9; ++f)
    for (int row : {0, 120, 240}) PaintSprite(g.PicCrash, kCrash, 60 * f, row + 60, 60 * f, row, 60, 60);
  for (int f = 0; f < 9; ++f)
    for (int row : {0, 20}) PaintSprite(g.PicDamage, kDamage, 10 * f, row + 10, 10 * f, row, 10, 10);

  PaintPicture(g.PicBG, kBG, 300, 400);
  PaintPicture(g.PicGate, kGate, 300, 150);
  g.PicHatch.Fill(plat::Rgb(127, 127, 127));
}

}  // namespace

Scene::Scene(int enemies) {
  Sheets(g);
  // The tables must have their size before the loop below parks the enemies and before a test
  // places anything in them.
  SizeEnemyTables(g, enemies);
  g.enemyCount = static_cast<uint8_t>(enemies);
  // Far above the upper drawing limit of -10, so an enemy that a test has not placed stays
  // invisible.
  for (auto& p : g.enemyPos) p = {150, -100};
  // Mid-stage: no gate, no boss gauge, a whole ship at its start, no wipe.
  g.scrollY = 1000;
  g.bossTriggerY = -1000;
  g.playerPos = {150, 355};
  g.shieldMax = g.shield = 1000;
  g.energyMax = 500;
  g.energy = 250;
  g.fanCharge = 200;
  g.fanStock = 2;
  g.lives = 5;
  g.shotSpread = 2;
  g.frameStep = 1;
  g.loopLast = 99;
  g.sideLineColor = static_cast<int32_t>(plat::Rgb(0, 200, 0));
  g.bandLineColor = static_cast<int32_t>(plat::Rgb(200, 0, 200));
  Clear();
}

void Scene::Clear(plat::Color c) {
  g.PicBack.Fill(c);
  g.PicBack.drawMode = plat::kDrawMask;
  g.PicBack.penWidth = 1;
  g.PicBack.penColor = plat::Rgb(0, 0, 0);
}

int Scene::CountNot(plat::Color c) const {
  int n = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 300; ++x) n += At(x, y) != c;
  return n;
}

// Searches a square, not a circle: r = 2 looks at 25 pixels. Inside is asked first, so points near
// the edge do not read outside the buffer.
bool Scene::Near(float x, float y, int r, plat::Color c) const {
  const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (g.PicBack.Inside(cx + dx, cy + dy) && At(cx + dx, cy + dy) == c) return true;
  return false;
}

void Scene::DrawFrame() { DrawStillFrame(g); }

void Scene::PlaceEnemy(int e, int p, float x, float y) {
  g.enemyPattern[e] = static_cast<uint8_t>(p);
  g.enemyPos[e] = {x, y};
  // Full hit points; a test that wants an explosion sets enemyHp to 0 after this call.
  g.enemyHp[e] = g.enemyHpMax[e] = 10;
}

// Indexes are not checked: e must be below the count given to the constructor.
void Scene::PlaceBullet(int e, int slot, float x, float y, int heading, int state, int kind) {
  g.bulletPos[e][slot] = {x, y};
  g.bulletAngle[e][slot] = static_cast<int16_t>(heading);
  g.bulletState[e][slot] = static_cast<uint8_t>(state);
  g.bulletKind[e][slot] = static_cast<uint8_t>(kind);
}

}  // namespace rendertest
