// A small stage held in memory for the stage play tests: records sized and placed by hand,
// the stage start applied, keys scripted.
#pragma once

#include <gtest/gtest.h>

#include <set>

#include "play/stage_rules.h"
#include "shell/dev_hooks.h"
#include "shell/game_state.h"
#include "shell/input.h"

struct PlayStageFixture {
  GameState g;
  StageLocals locals;

  // n records, all intact with one hit point, parked far above the screen; the last is the boss.
  explicit PlayStageFixture(int n = 4, int frameStep = 1) {
    SizeEnemyTables(g, n);
    g.enemyCount = static_cast<uint8_t>(n);
    for (int i = 0; i < n; ++i) {
      g.enemyPos[i] = {150, -1000};
      g.enemyHp[i] = g.enemyHpMax[i] = 1;
      g.enemyPattern[i] = 30;  // does nothing
    }
    g.lives = 5;
    g.nextExtendScore = 2000;
    ResetStageStart(g);
    g.frameStep = static_cast<uint8_t>(frameStep);
    g.wipeStep = 0;
    g.bossTriggerY = -2000;
    g.bossHp = g.bossHpMax = 10;
    g.bossPos = {150, 75};
    g.bossDirX = 1;
  }
  ~PlayStageFixture() {
    SetKeySource(nullptr);
    TheDevHooks().shipInvulnerable = false;
  }

  // Puts the stage in its scroll phase: gate open, scrolled past the gate.
  void Scrolling(float scrollY = 500, float speed = 0.6f) {
    g.scrollY = scrollY;
    g.scrollSpeed = speed;
    g.gateOpen = 0;
  }

  // Places record i on screen with pattern p and hit points hp.
  void Place(int i, float x, float y, int hp = 1, int pattern = 30) {
    g.enemyPos[i] = {x, y};
    g.enemyHp[i] = g.enemyHpMax[i] = static_cast<uint8_t>(hp);
    g.enemyPattern[i] = static_cast<uint8_t>(pattern);
  }

  // The keys held from now on.
  void Hold(std::set<int> keys) {
    SetKeySource([keys](int vk) { return keys.count(vk) != 0; });
  }

  // The course of one frame: scroll, timers, wipe and phase rules.
  void CourseFrame() {
    AdvanceScroll(g);
    CountDownTimers(g, locals);
    AdvanceWipe(g);
    ApplyPhaseRules(g);
  }

  // The ship's part of one frame.
  void ShipFrame() {
    ShipBookkeeping(g);
    ShipKeys(g, locals);
    CorridorWalls(g, locals);
  }

  // A flying shot in slot s.
  void Shot(int s, float x, float y, int angle = 0, int bounces = 0) {
    g.shotState[s] = 1;
    g.shotPos[s] = {x, y};
    g.shotAngle[s] = static_cast<int16_t>(angle);
    g.shotBounces[s] = static_cast<uint8_t>(bounces);
  }

  // A flying bullet of record i, slot j.
  void Bullet(int i, int j, float x, float y, int angle, float speed = 0, int kind = 0) {
    g.bulletState[i][j] = 1;
    g.bulletPos[i][j] = {x, y};
    g.bulletAngle[i][j] = static_cast<int16_t>(angle);
    g.bulletSpeed[i][j] = speed;
    g.bulletKind[i][j] = static_cast<uint8_t>(kind);
    g.bulletBounces[i][j] = 0;
  }
};
