/*
 * Assembles the sheets and full pictures in memory, paired with their file names. Chara and Chips
 * read sprite texts and pass each sprite through Need, which checks its size before it is placed;
 * Crash and Dam fill their sheets with frames drawn by code. Sprites reach a sheet through
 * PutMaskedSprite, as an image cell and a mask cell. BuildPictures collects the results in a
 * vector, and FindPicture looks one up by name.
 */
#include "pictures.h"

#include <stdexcept>

#include "effects.h"
#include "fields.h"
#include "shell/sheet_layout.h"
#include "sprite_text.h"

namespace picgen {

namespace L = sheet;

namespace {

// The size must match exactly, because PutMaskedSprite clips only at the sheet's edge and a larger
// cel would run into its neighbours. The result refers into set, which must outlive it.
const Cel& Need(const SpriteSet& set, const std::string& name, int width, int height, const std::string& file) {
  const auto it = set.find(name);
  if (it == set.end()) throw std::runtime_error(file + ": sprite '" + name + "' is missing");
  if (it->second.width != width || it->second.height != height)
    throw std::runtime_error(file + ": sprite '" + name + "' must be " + std::to_string(width) + " x " +
                             std::to_string(height));
  return it->second;
}

Image Chara(const std::string& assets) {
  const std::string file = assets + "/ship.txt";
  const SpriteSet set = ReadSpriteFile(file);
  const Cel& level = Need(set, "ship_level", L::kShipSize, L::kShipSize, file);
  const Cel& right = Need(set, "ship_right", L::kShipSize, L::kShipSize, file);
  // The left bank is not read from the file: it is the right one mirrored, so the two cannot drift
  // apart.
  const Cel left = right.Mirrored();
  Image sheet(L::kCharaW, L::kCharaH, kWhite);
  // The array order is the column order on the sheet, 30 pixels apart, with the masks in the row
  // below.
  const Cel* cells[] = {&level, &right, &left};
  for (int t = 0; t < 3; ++t) PutMaskedSprite(sheet, *cells[t], 30 * t, 0, 30 * t, 30);
  return sheet;
}

// Image and mask share the same x and differ only in their row.
void PutEnemy(Image& sheet, const Cel& cel, L::EnemyCell cell) {
  PutMaskedSprite(sheet, cel, cell.x, L::kEnemyImageY, cell.x, L::kEnemyMaskY);
}

Image Chips(const std::string& assets) {
  const std::string file = assets + "/enemies.txt";
  const SpriteSet set = ReadSpriteFile(file);
  Image sheet(L::kChipsW, L::kChipsH, kWhite);

  for (int f = 0; f < L::kCoreFrames; ++f)
    PutMaskedSprite(sheet, BossCore(f), L::kCoreSize * f, L::kCoreImageY, L::kCoreSize * f, L::kCoreMaskY);

  // Rounds keep their mask beside the image, 10 pixels to the right in the same row, unlike the
  // enemies with theirs below.
  auto put_round = [&](Round kind, int x) {
    PutMaskedSprite(sheet, RoundSprite(kind), x, L::kRoundY, x + 10, L::kRoundY);
  };
  put_round(Round::kShotBody, L::kShotBodyX);
  put_round(Round::kShotTail, L::kShotTailX);
  put_round(Round::kBulletBody, L::BulletBodyX(0));
  put_round(Round::kBulletTail, L::BulletTailX(0));
  put_round(Round::kHeavyBody, L::BulletBodyX(1));
  put_round(Round::kHeavyTail, L::BulletTailX(1));

  PutEnemy(sheet, Need(set, "falling", 30, L::kEnemyH, file), L::kFallingCell);
  PutEnemy(sheet, Need(set, "aimed", 30, L::kEnemyH, file), L::kAimedCell);
  PutEnemy(sheet, Need(set, "ring", 30, L::kEnemyH, file), L::kLaserCell);
  PutEnemy(sheet, Need(set, "sideways", 20, L::kEnemyH, file), L::kSideTurretCell);

  // The fan carrier is the laser turret with a wing on each side; the
  // turret's cell is the carrier's middle 25 columns.
  const Cel& turret = Need(set, "laser_turret", L::kRingCell.width, L::kEnemyH, file);
  const Cel& wing = Need(set, "carrier_wing", 12, L::kEnemyH, file);
  Cel carrier(L::kFanCell.width, L::kEnemyH);
  // The turret's column within the carrier. Since the carrier is placed at kFanCell.x, the turret
  // lands at exactly kRingCell.x on the sheet, so one drawing serves both cells.
  const int middle = L::kRingCell.x - L::kFanCell.x;
  carrier.Paste(wing, 0, 0);
  carrier.Paste(wing.Mirrored(), middle + L::kRingCell.width, 0);
  // Pasted after the wings, so the turret's opaque pixels win where they overlap.
  carrier.Paste(turret, middle, 0);
  PutEnemy(sheet, carrier, L::kFanCell);
  return sheet;
}

Image Crash() {
  Image sheet(L::kCrashW, L::kCrashH, kWhite);
  // The position in this array picks the pair of rows on the sheet, so reordering the styles moves
  // their cells.
  const BlastStyle styles[] = {BlastStyle::kCore, BlastStyle::kEnemy, BlastStyle::kShip};
  for (int s = 0; s < 3; ++s)
    for (int f = 0; f < kFrames; ++f)
      PutMaskedSprite(sheet, Explosion(styles[s], f), L::kBlastSize * f, L::BlastImageY(s), L::kBlastSize * f,
                      L::BlastMaskY(s));
  return sheet;
}

Image Dam() {
  Image sheet(L::kDamW, L::kDamH, kWhite);
  // As in Crash, the index is the row pair: sparks first, then shots.
  const BurstStyle styles[] = {BurstStyle::kSpark, BurstStyle::kShot};
  for (int p = 0; p < 2; ++p)
    for (int f = 0; f < kFrames; ++f)
      PutMaskedSprite(sheet, Burst(styles[p], f), L::kBurstSize * f, L::BurstImageY(p), L::kBurstSize * f,
                      L::BurstMaskY(p));
  return sheet;
}

}  // namespace

std::vector<Picture> BuildPictures(const std::string& assets) {
  std::vector<Picture> out;
  out.push_back({"chara.bmp", Chara(assets)});
  out.push_back({"chips.bmp", Chips(assets)});
  out.push_back({"crash1.bmp", Crash()});
  out.push_back({"dam.bmp", Dam()});
  out.push_back({"hatch.bmp", Hatch()});
  // Stages count from 1, in the file names as well as in the calls.
  for (int s = 1; s <= kStages; ++s) out.push_back({"bg" + std::to_string(s) + ".bmp", Background(s)});
  for (int s = 1; s <= kStages; ++s) out.push_back({"gate" + std::to_string(s) + ".bmp", Gate(s)});
  return out;
}

// The result refers into pictures and is valid only while that vector is unchanged. An unknown
// name counts as a programming error, hence std::logic_error rather than the std::runtime_error
// used for faulty sources.
const Picture& FindPicture(const std::vector<Picture>& pictures, const std::string& file) {
  for (const Picture& p : pictures)
    if (p.file == file) return p;
  throw std::logic_error("no picture " + file);
}

}  // namespace picgen
