// Where the game looks for each cell: the sizes of the picture files and the
// top-left corners of the image and mask cells on the sheets.
#pragma once

namespace picgen::layout {

// Usable sizes of the surfaces the pictures are loaded into.
inline constexpr int kCharaW = 90, kCharaH = 60;
inline constexpr int kChipsW = 160, kChipsH = 110;
inline constexpr int kCrashW = 540, kCrashH = 360;
inline constexpr int kDamW = 90, kDamH = 40;
inline constexpr int kFieldW = 300, kFieldH = 400;  // backgrounds and the hatch
inline constexpr int kGateW = 300, kGateH = 150;
inline constexpr int kDoorW = 150;

// Ship: 30 x 30, image at (30 t, 0), mask at (30 t, 30); t = 0 level, 1 right, 2 left.
inline constexpr int kShipSize = 30;

// Boss core: 20 x 20, image (20 f, 0), mask (20 f, 20), f = 0..7.
inline constexpr int kCoreSize = 20, kCoreFrames = 8, kCoreImageY = 0, kCoreMaskY = 20;

// Shots and bullets: 10 x 10 in the row at y = 40.
inline constexpr int kRoundSize = 10, kRoundY = 40;
inline constexpr int kShotBodyX = 0, kShotBodyMaskX = 10, kShotTailX = 20, kShotTailMaskX = 30;
inline constexpr int BulletBodyX(int kind) { return 60 + 40 * kind; }  // mask 10 to the right
inline constexpr int BulletTailX(int kind) { return 80 + 40 * kind; }  // mask 10 to the right

// Enemies: 30 high, image row y = 50, mask row y = 80.
inline constexpr int kEnemyImageY = 50, kEnemyMaskY = 80, kEnemyH = 30;
struct EnemyCell {
  int x, width;
};
inline constexpr EnemyCell kFallingCell{0, 30};    // patterns 0-2
inline constexpr EnemyCell kAimedCell{30, 30};     // patterns 3-6, 19-25
inline constexpr EnemyCell kCarrierCell{60, 50};   // patterns 7-10
inline constexpr EnemyCell kTurretCell{72, 25};    // patterns 15-18: the carrier's middle
inline constexpr EnemyCell kRingCell{110, 30};     // patterns 11-14
inline constexpr EnemyCell kSidewaysCell{140, 20}; // patterns 26-29, facing right

// Explosions: 60 x 60, frame f at x = 60 f; style s (A, B, C) image row 120 s, mask 60 below.
inline constexpr int kBlastSize = 60;
inline constexpr int BlastImageY(int style) { return 120 * style; }
inline constexpr int BlastMaskY(int style) { return 120 * style + 60; }

// Bursts: 10 x 10, frame f at x = 10 f; row pair p (0 sparks, 1 shots) image 20 p, mask 10 below.
inline constexpr int kBurstSize = 10;
inline constexpr int BurstImageY(int pair) { return 20 * pair; }
inline constexpr int BurstMaskY(int pair) { return 20 * pair + 10; }

}  // namespace picgen::layout
