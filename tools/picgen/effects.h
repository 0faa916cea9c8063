// Procedural sprites: the boss core, shots, bullets, bursts and explosions.
#pragma once

#include "image.h"

namespace picgen {

inline constexpr int kFrames = 9;  // explosion and burst frames per row

Cel BossCore(int frame);  // 20 x 20, frames 0..7 make one pulse

enum class Round { kShotBody, kShotTail, kBulletBody, kBulletTail, kHeavyBody, kHeavyTail };
Cel RoundSprite(Round kind);  // 10 x 10

enum class BurstStyle { kSpark, kShot };  // enemy bullets and hit sparks; player shots
Cel Burst(BurstStyle style, int frame);   // 10 x 10

enum class BlastStyle { kCore, kEnemy, kShip };  // the three explosion rows A, B, C
Cel Explosion(BlastStyle style, int frame);      // 60 x 60

}  // namespace picgen
