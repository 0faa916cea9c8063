// The autopilot: keeps under its target, fires volleys, sets the spread, dodges the nearest
// bullets and lasers (and, where the walls rebound, its own shots coming back) and releases
// the fan wave when bullets close in.
#include "dev/autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dev/lapse.h"
#include "dev/stage_log.h"
#include "dev/switches.h"
#include "platform/core/exact_math.h"
#include "platform/platform.h"
#include "shell/geometry.h"
#include "shell/input.h"

namespace {

struct Bot {
  GameState* g = nullptr;
  ScreenKind screen = ScreenKind::Waiting;
  long long screenSince = 0;  // frame on which the screen was entered
  long long decidedFrame = -1;
  BotKeys keys;
  long long pollFrame = -1;  // for wait loops that poll without counting frames
  long long pollsThisFrame = 0;
  long long extraFlips = 0;
  Lapses lapses;
};

Bot& TheBot() {
  static Bot bot;
  return bot;
}

constexpr float kShipY = 335;

bool OnScreen(const Point& p) { return p.x > 0 && p.x < 300 && p.y > 0 && p.y < 400; }

// The x the bot wants to fly under: the guard or boss while it stands, else the nearest enemy.
float TargetX(const GameState& g) {
  const int n = g.enemyCount;
  if ((InGatePhase(g) || InBossFight(g)) && g.bossHp != 0) return g.bossPos.x;
  float best = 150;
  float bestCost = 1e9f;
  for (int i = 0; i + 1 < n; ++i) {
    const Point& e = g.enemyPos[i];
    if (g.enemyHp[i] == 0 || g.enemyPattern[i] == 99 || !OnScreen(e) || e.y > g.playerPos.y - 40) continue;
    float cost = std::fabs(e.x - g.playerPos.x) + 0.3f * (g.playerPos.y - e.y);
    if (cost < bestCost) {
      bestCost = cost;
      best = e.x;
    }
  }
  return best;
}

struct Threat {
  Point at;
  float vx, vy;            // per frame step
  bool rebounds = false;   // off the walls, on a stage whose walls rebound
  bool onlyAfter = false;  // harmless until it has rebounded
  bool own = false;        // one of the ship's own shots, which the fan wave's disc leaves
};

// Where a threat will be in t steps, and whether it can hurt there: a rebounding one is
// folded back at the top wall while the screen stands and at the corridor's sides.
bool Ahead(const GameState& g, const Threat& b, int t, Point* p) {
  *p = {b.at.x + b.vx * t, b.at.y + b.vy * t};
  if (!b.rebounds) return true;
  bool folded = false;
  if (g.scrollSpeed == 0 && p->y < 25) p->y = 50 - p->y, folded = true;
  if (p->y - g.scrollY <= 150) {
    if (p->x < 25) p->x = 50 - p->x, folded = true;
    else if (p->x > 275) p->x = 550 - p->x, folded = true;
  }
  return folded || !b.onlyAfter;
}

// The bullets near enough to matter in the next moments, and on a stage whose walls rebound
// the ship's own shots, which hurt it once they come back off a wall.
std::vector<Threat> NearBullets(const GameState& g) {
  std::vector<Threat> out;
  const Point& s0 = g.playerPos;
  const bool rebound = g.reflectWalls == 1;
  for (int i = 0; i < g.enemyCount; ++i) {
    for (int j = 0; j < kBulletSlots; ++j) {
      if (g.bulletState[i][j] != 1) continue;
      const Point& b = g.bulletPos[i][j];
      if (std::fabs(b.x - s0.x) > 140 || std::fabs(b.y - s0.y) > 140) continue;
      double a = (g.bulletAngle[i][j] - 90) * kDegToRad;
      out.push_back({b, static_cast<float>(g.bulletSpeed[i][j] * exact::Cos(a)),
                     static_cast<float>(g.bulletSpeed[i][j] * exact::Sin(a) + g.scrollSpeed), rebound});
    }
  }
  for (int s = 0; rebound && s < kShotSlots; ++s) {
    if (g.shotState[s] != 1) continue;
    double a = (g.shotAngle[s] - 90) * kDegToRad;
    out.push_back({g.shotPos[s], static_cast<float>(5 * exact::Cos(a)),
                   static_cast<float>(5 * exact::Sin(a) + g.scrollSpeed), true, g.shotBounces[s] == 0, true});
  }
  return out;
}

constexpr float kMinX = 42, kMaxX = 258, kMinY = 220, kMaxY = 378;
constexpr int kLookAhead = 24;  // frame steps

// How dangerous it is to hold one direction for the next steps: bullets that pass close,
// enemies that could ram, and open beams.
float Danger(const GameState& g, const std::vector<Threat>& bullets, int dx, int dy) {
  // An invulnerable ship has nothing to fear: it stays under its target and keeps firing.
  if (Dev().invulnerable) return 0;
  float danger = 0;
  const Point& s = g.playerPos;
  for (int t = 0; t <= kLookAhead; t += 2) {
    float px = std::min(std::max(s.x + 2.5f * dx * t, kMinX), kMaxX);
    float py = std::min(std::max(s.y + 2.5f * dy * t, kMinY), kMaxY);
    float weight = 1.0f - 0.6f * t / kLookAhead;  // the near future counts most
    for (const Threat& b : bullets) {
      Point at;
      if (!Ahead(g, b, t, &at)) continue;
      float d = exact::Hypotf(at.x - px, at.y - py);
      if (d < 22) danger += weight * (22 - d) * (22 - d);
    }
    for (int i = 0; i + 1 < g.enemyCount; ++i) {
      if (g.enemyHp[i] == 0 || g.enemyPos[i].y <= -10) continue;
      float d = exact::Hypotf(g.enemyPos[i].x - px, g.enemyPos[i].y - py);
      if (d < 34) danger += weight * (34 - d) * (34 - d);
    }
    for (int k = 0; k < kLaserSlots; ++k) {
      if (g.laserTimer[k] == 0) continue;
      double a = (g.laserAngle[k] - 90) * kDegToRad;
      float ux = static_cast<float>(exact::Cos(a)), uy = static_cast<float>(exact::Sin(a));
      float rx = px - g.laserOrigin[k].x, ry = py - g.laserOrigin[k].y;
      float along = rx * ux + ry * uy;
      float across = std::fabs(rx * -uy + ry * ux);
      float reach = g.laserWidth[k] + 16;
      if (along > -8 && across < reach) danger += weight * 40 * (reach - across);
    }
  }
  return danger;
}

}  // namespace

BotKeys DecideStageKeys(const GameState& g) {
  BotKeys k;
  const Point& s = g.playerPos;
  const std::vector<Threat> bullets = NearBullets(g);
  const float wantX = TargetX(g);
  // Of the nine ways to hold the arrows, the safest; among equally safe ones, the one that
  // brings the ship under its target and back to its usual height.
  float best = 1e30f;
  int bestDx = 0, bestDy = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      float px = std::min(std::max(s.x + 2.5f * dx * 4, kMinX), kMaxX);
      float py = std::min(std::max(s.y + 2.5f * dy * 4, kMinY), kMaxY);
      float cost = Danger(g, bullets, dx, dy) + 0.4f * std::fabs(px - wantX) + 0.25f * std::fabs(py - kShipY);
      if ((dx < 0 && s.x <= kMinX) || (dx > 0 && s.x >= kMaxX)) cost += 1000;
      if ((dy < 0 && s.y <= kMinY) || (dy > 0 && s.y >= kMaxY)) cost += 1000;
      if (cost < best - 0.01f) {
        best = cost;
        bestDx = dx;
        bestDy = dy;
      }
    }
  }
  // No jitter once under the target and at the usual height.
  if (bestDx != 0 && std::fabs(s.x - wantX) < 3 &&
      Danger(g, bullets, 0, bestDy) <= Danger(g, bullets, bestDx, bestDy)) {
    bestDx = 0;
  }
  if (bestDy != 0 && std::fabs(s.y - kShipY) < 3 &&
      Danger(g, bullets, bestDx, 0) <= Danger(g, bullets, bestDx, bestDy)) {
    bestDy = 0;
  }
  k.left = bestDx < 0;
  k.right = bestDx > 0;
  k.up = bestDy < 0;
  k.down = bestDy > 0;

  k.fire = true;
  // A narrow volley for a single target, a wide one while enemies come in numbers.
  int onScreen = 0;
  for (int i = 0; i + 1 < g.enemyCount; ++i) {
    if (g.enemyHp[i] != 0 && g.enemyPattern[i] != 99 && OnScreen(g.enemyPos[i])) ++onScreen;
  }
  // Against the guard or the boss a narrow volley, widened while dodging keeps the ship off
  // to one side of it, so that the outer shots still reach.
  const bool bossFight = InGatePhase(g) || InBossFight(g);
  int wantSpread = bossFight ? (std::fabs(g.bossPos.x - s.x) > 25 ? 12 : 4) : onScreen >= 3 ? 12 : 6;
  // Where the walls send the shots back, every shot that misses the guard or the boss comes
  // down again: the narrowest volley, and only from right under it.
  if (g.reflectWalls == 1 && bossFight) {
    wantSpread = 2;
    k.fire = std::fabs(g.bossPos.x - s.x) < 8;
  }
  // Only now and then: every change of the spread also moves the fire cool-down.
  if ((g.blinkCounter & 7) == 0) {
    if (g.shotSpread > wantSpread + 1) k.narrow = true;
    if (g.shotSpread < wantSpread - 1) k.widen = true;
  }
  // The fan wave when bullets close in.
  int close = 0;
  for (const Threat& b : bullets) {
    if (b.own) continue;
    for (int t = 0; t <= 12; t += 3) {
      if (exact::Hypotf(b.at.x + b.vx * t - s.x, b.at.y + b.vy * t - s.y) < 40) {
        ++close;
        break;
      }
    }
  }
  if (g.fanPhase == 0 && g.fanStock > 1 && (close >= 4 || (close >= 1 && best > 3000))) k.fan = true;
  return k;
}

namespace {

bool StageKey(Bot& bot, int vk) {
  long long frame = plat::FrameCount();
  if (frame != bot.decidedFrame) {
    bot.decidedFrame = frame;
    BotKeys next = DecideStageKeys(*bot.g);
    if (Dev().lapses && bot.lapses.Keeping()) {
      next.left = bot.keys.left, next.right = bot.keys.right;
      next.up = bot.keys.up, next.down = bot.keys.down;
    }
    bot.keys = next;
  }
  const BotKeys& k = bot.keys;
  switch (vk) {
    case plat::VK_LEFT: return k.left;
    case plat::VK_RIGHT: return k.right;
    case plat::VK_UP: return k.up;
    case plat::VK_DOWN: return k.down;
    case plat::VK_X: return k.fire;
    case plat::VK_V: return k.fan;
    case plat::VK_Z: return k.narrow;
    case plat::VK_C: return k.widen;
    default: return false;  // never Space: the bot does not pause
  }
}

// Space down for six frames, up for six. A wait loop that polls without counting frames
// still sees the key change after a few hundred polls.
bool SpaceInTurn(Bot& bot) {
  long long frame = plat::FrameCount();
  if (frame != bot.pollFrame) {
    bot.pollFrame = frame;
    bot.pollsThisFrame = 0;
  } else if (++bot.pollsThisFrame % 500 == 0) {
    ++bot.extraFlips;
  }
  return ((frame - bot.screenSince) / 6 + bot.extraFlips) % 2 == 0;
}

void FollowScreen(ScreenKind screen) {
  Bot& bot = TheBot();
  if (bot.screen == screen) return;
  if (bot.g != nullptr && screen == ScreenKind::Stage) StageLogScreen(true, *bot.g);
  if (bot.g != nullptr && bot.screen == ScreenKind::Stage && screen == ScreenKind::Waiting) {
    StageLogScreen(false, *bot.g);
  }
  bot.screen = screen;
  bot.screenSince = plat::FrameCount();
  bot.extraFlips = 0;
}

bool BotKey(int vk) {
  Bot& bot = TheBot();
  switch (bot.screen) {
    case ScreenKind::Stage:
      if (bot.g != nullptr && bot.g->enemyPos.size() == bot.g->enemyCount) return StageKey(bot, vk);
      return false;
    case ScreenKind::PauseMenu: {
      long long since = plat::FrameCount() - bot.screenSince;
      if (vk == plat::VK_LEFT) return since >= 3 && since < 5;
      return vk == plat::VK_SPACE && since >= 30 && SpaceInTurn(bot);
    }
    case ScreenKind::TitleMenu:
    case ScreenKind::Waiting: return vk == plat::VK_SPACE && SpaceInTurn(bot);
  }
  return false;
}

}  // namespace

void InstallAutopilot(GameState& g) {
  Bot& bot = TheBot();
  if (bot.g == &g) return;
  bot.g = &g;
  bot.lapses = Lapses(Dev().lapseSeed);
  SetKeySource(BotKey);
  SetScreenListener(FollowScreen);
}
