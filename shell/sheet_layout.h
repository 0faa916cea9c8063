// The sprite sheets: the sizes of the pictures and the top-left corners of the image and mask
// cells on them. The game draws from these cells and the picture tool paints them, both from
// this one description.
#pragma once

namespace sheet {

// Every surface a picture is loaded into is two pixels wider and higher than its picture.
inline constexpr int kSurfaceMargin = 2;

// Usable sizes of the pictures.
inline constexpr int kCharaW = 90, kCharaH = 60;
inline constexpr int kChipsW = 160, kChipsH = 110;
inline constexpr int kCrashW = 540, kCrashH = 360;
inline constexpr int kDamW = 90, kDamH = 40;
inline constexpr int kFieldW = 300, kFieldH = 400;  // backgrounds and the hatch
inline constexpr int kGateW = 300, kGateH = 150;
inline constexpr int kDoorW = 150;

// The sizes of the surfaces the pictures are loaded into, and of the back buffer.
struct SurfaceSize {
  int w, h;
};
inline constexpr SurfaceSize SurfaceFor(int w, int h) { return {w + kSurfaceMargin, h + kSurfaceMargin}; }
inline constexpr SurfaceSize kCharaSurface = SurfaceFor(kCharaW, kCharaH);
inline constexpr SurfaceSize kChipsSurface = SurfaceFor(kChipsW, kChipsH);
inline constexpr SurfaceSize kCrashSurface = SurfaceFor(kCrashW, kCrashH);
inline constexpr SurfaceSize kDamSurface = SurfaceFor(kDamW, kDamH);
inline constexpr SurfaceSize kFieldSurface = SurfaceFor(kFieldW, kFieldH);
inline constexpr SurfaceSize kGateSurface = SurfaceFor(kGateW, kGateH);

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
// The cells are named after the enemy families that wear them.
struct EnemyCell {
  int x, width;
};
inline constexpr EnemyCell kFallingCell{0, 30};       // patterns 0-2, the falling enemies
inline constexpr EnemyCell kAimedCell{30, 30};        // patterns 3-6 and 19-25: aimed shots, streams, bursts
inline constexpr EnemyCell kFanCell{60, 50};          // patterns 7-10, the fan carriers
inline constexpr EnemyCell kRingCell{72, 25};         // patterns 15-18: the fan carrier's middle
inline constexpr EnemyCell kLaserCell{110, 30};       // patterns 11-14, the laser enemies
inline constexpr EnemyCell kSideTurretCell{140, 20};  // patterns 26-29, facing right

// Explosions: 60 x 60, frame f at x = 60 f; style s (A, B, C) image row 120 s, mask 60 below.
inline constexpr int kBlastSize = 60;
inline constexpr int BlastImageY(int style) { return 120 * style; }
inline constexpr int BlastMaskY(int style) { return 120 * style + 60; }

// Bursts: 10 x 10, frame f at x = 10 f; row pair p (0 sparks, 1 shots) image 20 p, mask 10 below.
inline constexpr int kBurstSize = 10;
inline constexpr int BurstImageY(int pair) { return 20 * pair; }
inline constexpr int BurstMaskY(int pair) { return 20 * pair + 10; }

}  // namespace sheet
