// The one record of all game state. Every procedure of the game works on this record;
// the fields keep their names, types and order as the game's design fixes them.
// Byte = uint8_t, Integer = int16_t, Long = int32_t, Single = float.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

struct Point {
  float x = 0;
  float y = 0;
};

constexpr int kBulletSlots = 50;  // bullet slots per enemy
constexpr int kShotSlots = 100;   // player shots and closing explosions
constexpr int kLaserSlots = 12;

struct GameState {
  int32_t loopIndex = 0;
  int32_t loopIndex2 = 0;
  std::vector<uint8_t> lifeUpSound;  // the whole "wav/lifeup.wav" and one zero byte
  uint8_t stageIndex = 0;
  std::array<uint8_t, 6> stageState{};
  uint8_t stagesCleared = 0;
  uint8_t reflectWalls = 0;
  int32_t sideLineColor = 0;
  int32_t bandLineColor = 0;
  Point playerPos;
  uint8_t playerTilt = 0;
  int16_t shieldMax = 0;
  int16_t shield = 0;
  uint8_t deathTimer = 0;
  std::array<Point, kShotSlots> shotPos{};
  std::array<int16_t, kShotSlots> shotAngle{};
  std::array<uint8_t, kShotSlots> shotState{};
  std::array<uint8_t, kShotSlots> shotBounces{};
  uint8_t shotNext = 0;
  uint8_t fireCooldown = 0;
  uint8_t shotSpread = 0;
  uint8_t spreadFlash = 0;
  int16_t energy = 0;
  int16_t energyMax = 0;
  uint8_t lives = 0;
  int32_t nextExtendScore = 0;
  uint8_t invulnerable = 0;
  Point fanOrigin;
  uint8_t fanPhase = 0;
  uint8_t fanStock = 0;
  int16_t fanCharge = 0;
  std::array<Point, 5> sparkPos{};
  std::array<uint8_t, 5> sparkTimer{};
  uint8_t sparkNext = 0;
  float scrollY = 0;
  float scrollSpeed = 0;
  int16_t gateOpen = 0;
  float bossTriggerY = 0;
  Point bossPos;
  int16_t bossHpMax = 0;
  int16_t bossDefeated = 0;
  uint8_t bossDirX = 0;
  int16_t bossHp = 0;
  uint8_t blinkCounter = 0;
  uint8_t bossBlastStep = 0;
  std::array<Point, kShotSlots> crashPos{};
  std::array<uint8_t, kShotSlots> crashTimer{};

  // Per-enemy tables: N = enemyCount rows, sized by the stage loader; empty before it.
  uint8_t enemyCount = 0;
  std::vector<Point> enemyPos;
  std::vector<std::array<Point, kBulletSlots>> bulletPos;
  std::vector<std::array<int16_t, kBulletSlots>> bulletAngle;
  std::vector<std::array<uint8_t, kBulletSlots>> bulletState;
  std::vector<std::array<uint8_t, kBulletSlots>> bulletBounces;
  std::vector<uint8_t> bulletNext;
  std::vector<std::array<float, kBulletSlots>> bulletSpeed;
  std::vector<std::array<uint8_t, kBulletSlots>> bulletKind;
  std::vector<uint8_t> enemyHpMax;
  std::vector<uint8_t> enemyHp;
  std::vector<uint8_t> enemyBlast;
  std::vector<uint8_t> enemyPattern;
  std::vector<int16_t> enemyFireTimer;

  uint8_t activeEnemies = 0;
  std::array<Point, kLaserSlots> laserOrigin{};
  std::array<uint8_t, kLaserSlots> laserOwner{};
  std::array<float, kLaserSlots> laserAngle{};
  std::array<float, kLaserSlots> laserWidth{};
  std::array<int16_t, kLaserSlots> laserDuration{};
  std::array<int16_t, kLaserSlots> laserTimer{};
  uint8_t laserNext = 0;
  int16_t wipeStep = 0;
  uint8_t lastHitEnemy = 0;
  uint8_t loopLast = 0;
  std::array<int32_t, 4> fpsClock{};
  uint8_t fpsFrames = 0;
  uint8_t frameStep = 0;
  uint8_t frameRateMode = 0;
  float scratchAngle = 0;
  int16_t rungBase = 0;
  uint8_t bulletLast = 0;
  std::array<float, 2> scratchPair{};
  int32_t score = 0;
  int16_t stageKillPoints = 0;
  int16_t saveCount = 0;
  int16_t bossTimer = 0;
  std::array<int32_t, 10> highScores{};
  std::array<int16_t, 2> bossWork{};
  Point bossTarget;
  Point scratchPoint;
  std::string musicPosText;
  int16_t musicSeekTo = 0;
  uint8_t specialAlert = 0;
  uint8_t nodeStage = 0;
  uint8_t selectedNode = 0;
  uint8_t frameCounter6 = 0;
  uint8_t bulletOutline = 0;
  uint8_t backgroundHatch = 0;
  uint8_t endingKind = 0;
  std::array<int16_t, 3> bgmLoop{};
  int32_t lastFrameTick = 0;

  // The window's drawing surfaces (not part of the saved or dumped state).
  plat::Surface PicChara, PicBG, PicHatch, PicGate, PicChips, PicCrash, PicDamage, PicBack;
};

// Sizes every per-enemy table to n rows, all elements zero (the stage loader's rule).
void SizeEnemyTables(GameState& g, int n);

// A fire timer of this value is never counted down: the enemy holds its fire until its boss
// or its stage sets the timer otherwise. A laser of this duration or longer lasts likewise.
constexpr int16_t kHeldFireTimer = 1024;

// The phases of a stage, as the rules test them. The gate phase lasts until the gate guard
// falls and the stage starts to scroll (the scroll is still exactly 0); the boss fight runs
// from the boss trigger on (the trigger line is then held at 0).
inline bool InGatePhase(const GameState& g) { return g.scrollY == 0; }
inline bool InBossFight(const GameState& g) { return g.bossTriggerY == 0; }
// The last enemy record is the boss.
inline bool IsBossRecord(const GameState& g, int i) { return i == g.enemyCount - 1; }
