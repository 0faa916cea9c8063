// Enemy lasers: a warning, then harm, then fading when their time is up or their enemy is gone.
#include "platform/core/exact_math.h"
#include "play/stage_rules.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/sound.h"

void LaserStep(GameState& g, int k) {
  int16_t& timer = g.laserTimer[k];
  const int16_t duration = g.laserDuration[k];
  if (timer != 0 && timer == duration) SendCommand("play wavLaser notify from 0");
  // The countdown stops at 1; lasers of 1024 steps or more stop above it and last while
  // their enemy does.
  int floor = static_cast<int>(num::IntDiv(duration, kHeldFireTimer)) + 1;
  int next = timer - g.frameStep * (timer > 1 ? 1 : 0);
  timer = num::ClampInteger(next > floor ? next : floor);
  // Deliberate: an owner outside this stage's records can only be left over: treat it as gone
  // rather than read past the tables.
  const int owner = g.laserOwner[k];
  const bool ownerKnown = owner < g.enemyCount;
  if (ownerKnown) g.laserOrigin[k] = g.enemyPos[owner];
  if (!ownerKnown || g.enemyPos[owner].y >= 400) timer = 1;
  if (timer == 1 || !ownerKnown || g.enemyHp[owner] == 0) {
    g.laserWidth[k] = MaxSingle(g.laserWidth[k] - 0.5f * g.frameStep, 0);
  }
  if (g.laserWidth[k] == 0) timer = 0;
  if (timer != 0 && timer < duration - 30) {
    g.scratchAngle = static_cast<float>((g.laserAngle[k] - 90) * kDegToRad);
    const Point& origin = g.laserOrigin[k];
    float d = Distance(origin, g.playerPos);
    g.scratchPoint = {origin.x + d * exact::Cosf(g.scratchAngle), origin.y + d * exact::Sinf(g.scratchAngle)};
    // The beam widens by a pixel per step after the warning, up to twice its half-width.
    float w = MinSingle(2 * g.laserWidth[k], static_cast<float>(duration - timer));
    bool hit = w / 2 + 10 > Distance(g.scratchPoint, g.playerPos);
    if (hit && ownerKnown && g.enemyPattern[owner] != 27 && ShipVulnerable(g) && g.shield != 0) {
      // Per frame, not per frame step.
      g.shield = static_cast<int16_t>(g.shield > 25 ? g.shield - 25 : 0);
      g.energy = static_cast<int16_t>(g.energy > 30 ? g.energy - 30 : 0);
      AddSpark(g, g.playerPos);
      SendCommand("play wavDam notify from 0");
    }
  }
}
