// The player's shots: flight, the corridor walls, rebounds and bursts.
#include "platform/core/exact_math.h"
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

// Rebounds from a wall on stages with rebounding walls; bursts on the others.
void HitWall(GameState& g, int i, int16_t newAngle) {
  if (g.reflectWalls == 1) {
    g.shotBounces[i] = num::ClampByte(g.shotBounces[i] + 1);
    g.shotAngle[i] = newAngle;
  } else {
    g.shotState[i] = 2;
  }
}

}  // namespace

void ShotStep(GameState& g, int i) {
  if (g.shotState[i] == 1) {
    Point& p = g.shotPos[i];
    if (InFanWave(g, p)) g.shotState[i] = 2;  // the fan wave cancels the player's own shots too
    double a = (g.shotAngle[i] - 90) * kDegToRad;
    p.x = static_cast<float>(p.x + exact::Cos(a) * 5 * g.frameStep);
    p.y = static_cast<float>(p.y + exact::Sin(a) * 5 * g.frameStep + g.frameStep * g.scrollSpeed);
    int16_t angle = g.shotAngle[i];
    if (p.y <= 25 && g.scrollSpeed == 0) {
      HitWall(g, i, num::ClampInteger(180 - angle));
    } else if (p.x <= 25 && p.y - g.scrollY <= 150) {
      HitWall(g, i, num::ClampInteger(-angle));
      if (g.reflectWalls == 1) p.x = 25;
    } else if (p.x >= 275 && p.y - g.scrollY <= 150) {
      HitWall(g, i, num::ClampInteger(-angle));
      if (g.reflectWalls == 1) p.x = 275;
    }
    if (g.shotBounces[i] == 5) g.shotState[i] = 2;
    // A shot that burst above still hits in this frame.
    ShotHits(g, i);
    if (p.x < -10 || p.x > 300 || p.y < -10) g.shotState[i] = 0;
  } else if (g.shotState[i] >= 2) {
    g.shotState[i] = static_cast<uint8_t>(
        num::Mod(static_cast<long long>(MinSingle(g.shotState[i] + g.frameStep, 21)), 21));
  }
}
