// The autopilot: keeps under its target, fires volleys, sets the spread, dodges the nearest
// bullets and lasers and releases the fan wave when bullets close in.
#include "play/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "shell/geometry.h"
#include "shell/input.h"

namespace {

struct Bot {
  GameState* g = nullptr;
  BotScreen screen = BotScreen::Waiting;
  long long screenSince = 0;  // frame on which the screen was entered
  long long decidedFrame = -1;
  BotKeys keys;
  long long pollFrame = -1;  // for wait loops that poll without counting frames
  long long pollsThisFrame = 0;
  long long extraFlips = 0;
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
  if ((g.scrollY == 0 || g.bossTriggerY == 0) && g.bossHp != 0) return g.bossPos.x;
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

// A push away from what is about to hit the ship: bullets on their way, enemies close by
// and beams that cover the ship.
void AddThreats(const GameState& g, float& pushX, float& pushY, int& closeBullets) {
  const Point& s = g.playerPos;
  const int n = g.enemyCount;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < kBulletSlots; ++j) {
      if (g.bulletState[i][j] != 1) continue;
      const Point& b = g.bulletPos[i][j];
      if (std::fabs(b.x - s.x) > 90 || std::fabs(b.y - s.y) > 90) continue;
      double a = (g.bulletAngle[i][j] - 90) * kDegToRad;
      float vx = static_cast<float>(g.bulletSpeed[i][j] * std::cos(a));
      float vy = static_cast<float>(g.bulletSpeed[i][j] * std::sin(a) + g.scrollSpeed);
      // Closest approach within the next 25 steps.
      float bestD = 1e9f, bx = b.x, by = b.y;
      for (int t = 0; t <= 25; t += 5) {
        float px = b.x + vx * t, py = b.y + vy * t;
        float d = std::hypot(px - s.x, py - s.y);
        if (d < bestD) {
          bestD = d;
          bx = px;
          by = py;
        }
      }
      if (bestD < 45) ++closeBullets;
      if (bestD < 30) {
        float dx = s.x - bx, dy = s.y - by;
        float len = std::max(std::hypot(dx, dy), 1.0f);
        float w = (30 - bestD) / 30;
        pushX += dx / len * w * 2;
        pushY += dy / len * w;
      }
    }
    if (i + 1 < n && g.enemyHp[i] != 0) {
      const Point& e = g.enemyPos[i];
      float d = std::hypot(e.x - s.x, e.y - s.y);
      if (d < 45) {
        pushX += (s.x >= e.x ? 1.0f : -1.0f);
        pushY += (s.y >= e.y ? 0.5f : -0.5f);
      }
    }
  }
  for (int k = 0; k < kLaserSlots; ++k) {
    if (g.laserTimer[k] == 0) continue;
    double a = (g.laserAngle[k] - 90) * kDegToRad;
    float ux = static_cast<float>(std::cos(a)), uy = static_cast<float>(std::sin(a));
    float rx = s.x - g.laserOrigin[k].x, ry = s.y - g.laserOrigin[k].y;
    float along = rx * ux + ry * uy;
    float across = rx * -uy + ry * ux;
    if (along < -10) continue;
    if (std::fabs(across) < 2 * g.laserWidth[k] + 25) {
      float side = across >= 0 ? 1.0f : -1.0f;
      pushX += -uy * side * 2;
      pushY += ux * side;
    }
  }
}

}  // namespace

BotKeys DecideStageKeys(const GameState& g) {
  BotKeys k;
  const Point& s = g.playerPos;
  float pushX = 0, pushY = 0;
  int closeBullets = 0;
  AddThreats(g, pushX, pushY, closeBullets);

  float wantX = TargetX(g);
  float wantY = kShipY;
  if (std::fabs(pushX) + std::fabs(pushY) > 0.2f) {
    wantX = s.x + pushX * 40;
    wantY = s.y + pushY * 40;
  }
  // Keep off the corridor walls and inside the screen.
  wantX = std::min(std::max(wantX, 45.0f), 255.0f);
  wantY = std::min(std::max(wantY, 200.0f), 380.0f);
  if (wantX < s.x - 2) k.left = true;
  if (wantX > s.x + 2) k.right = true;
  if (wantY < s.y - 2) k.up = true;
  if (wantY > s.y + 2) k.down = true;

  k.fire = true;
  // A narrow volley for a single target, a wide one while enemies come in numbers.
  int onScreen = 0;
  for (int i = 0; i + 1 < g.enemyCount; ++i) {
    if (g.enemyHp[i] != 0 && g.enemyPattern[i] != 99 && OnScreen(g.enemyPos[i])) ++onScreen;
  }
  int wantSpread = (g.scrollY == 0 || g.bossTriggerY == 0) ? 4 : onScreen >= 3 ? 12 : 6;
  // Only now and then: every change of the spread also moves the fire cool-down.
  if ((g.blinkCounter & 7) == 0) {
    if (g.shotSpread > wantSpread + 1) k.narrow = true;
    if (g.shotSpread < wantSpread - 1) k.widen = true;
  }
  if (g.fanPhase == 0 && g.fanStock > 1 && closeBullets >= 4) k.fan = true;
  return k;
}

namespace {

bool StageKey(Bot& bot, int vk) {
  long long frame = plat::FrameCount();
  if (frame != bot.decidedFrame) {
    bot.decidedFrame = frame;
    bot.keys = DecideStageKeys(*bot.g);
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

bool BotKey(int vk) {
  Bot& bot = TheBot();
  switch (bot.screen) {
    case BotScreen::Stage:
      if (bot.g != nullptr && bot.g->enemyPos.size() == bot.g->enemyCount) return StageKey(bot, vk);
      return false;
    case BotScreen::PauseMenu: {
      long long since = plat::FrameCount() - bot.screenSince;
      if (vk == plat::VK_LEFT) return since >= 3 && since < 5;
      return vk == plat::VK_SPACE && since >= 30 && SpaceInTurn(bot);
    }
    case BotScreen::TitleMenu:
    case BotScreen::Waiting:
      return vk == plat::VK_SPACE && SpaceInTurn(bot);
  }
  return false;
}

}  // namespace

void InstallAutopilot(GameState& g) {
  Bot& bot = TheBot();
  if (bot.g == &g) return;
  bot.g = &g;
  SetKeySource(BotKey);
}

void SetBotScreen(BotScreen screen) {
  Bot& bot = TheBot();
  if (bot.screen == screen) return;
  bot.screen = screen;
  bot.screenSince = plat::FrameCount();
  bot.extraFlips = 0;
}
