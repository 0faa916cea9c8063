// The steps of one stage frame, each in its own unit, in the order the stage loop runs them.
// Declared together so that the stage loop and the tests call the very same steps.
#pragma once

#include <cstdint>

#include "shell/game_state.h"
#include "shell/screens.h"

// Values that live only while one stage is played.
struct StageLocals {
  uint8_t pauseCooldown = 0;  // frames before Space may open the pause again
  uint8_t wallLock = 0;       // 0 none, 1 Left is ignored, 2 Right is ignored (set by the walls)
};

// --- stage start and course (stage_start.cpp, stage_course.cpp) ---
// The player, weapon, scroll and tally values of a fresh stage (after the stage is loaded).
void ResetStageStart(GameState& g);
// Loads the stage, resets it and starts its music.
void StartStage(GameState& g);
// Everything scrolls with the background; a little faster while no regular enemy is live.
void AdvanceScroll(GameState& g);
// The boss time bonus and the pause cool-down run down.
void CountDownTimers(GameState& g, StageLocals& l);
// Clears the white screen at the start, whitens it again at the end.
void AdvanceWipe(GameState& g);
// Boss trigger, gate reset, gate doors, scroll start, blink counter and the guard's drift.
void ApplyPhaseRules(GameState& g);
// Whether the stage is over: the wipe is complete after the boss or the last ship.
bool StageEnded(const GameState& g);
// Whether record i stands for the gate guard or the boss in the fan wave test (the first and
// the last record). A one-record stage has just the one, which is both.
bool GuardOrBossRecord(const GameState& g, int i);

// --- the ship (ship.cpp, ship_keys.cpp, weapons.cpp) ---
// Cool-down, refill, charge from flying without firing, counters and the fan wave's course.
void ShipBookkeeping(GameState& g);
// Arrows, Z, C, Space (pause), X (volley), V (fan wave).
void ShipKeys(GameState& g, StageLocals& l);
// The corridor walls push the ship back and lock the key towards them for the next frame.
void CorridorWalls(GameState& g, StageLocals& l);
// X: fires the volley if the fan wave, energy and cool-down allow it.
void FireVolley(GameState& g);
// V: releases the fan wave if a stock or full energy and shield allow it.
void ReleaseFanWave(GameState& g);
// Whether the ship can be hurt now (a replacement ship is not; nor any with --invulnerable).
bool ShipVulnerable(const GameState& g);

// --- player shots (shots.cpp) ---
// Moves, rebounds, bursts and tests the player shot of slot i.
void ShotStep(GameState& g, int i);

// --- sparks and explosions (effect_timers.cpp) ---
void AddSpark(GameState& g, const Point& p);
void SparkStep(GameState& g, int k);
void CrashStep(GameState& g, int i);

// --- hits and scoring (hits.cpp, boss_defeat.cpp, scoring.cpp) ---
enum class KilledBy { Shot, FanWave };
void DestroyEnemy(GameState& g, int i, KilledBy by);
// An enemy that touches the ship costs shield and energy and loses one hit point.
void RamShip(GameState& g, int i);
// The fan wave against the guard or boss (first and last record) or against record i.
void FanWaveOnRecord(GameState& g, int i);
// A flying shot against the guard or boss, the ship itself and the regular enemies.
void ShotHits(GameState& g, int s);
void CheckBossDefeat(GameState& g);
// One extra ship when the score has reached the next extend score.
void CheckExtraShip(GameState& g);
void AddPoints(GameState& g, int points);

// --- the boss's blasts and the ship's loss (boss_defeat.cpp, ship_loss.cpp) ---
void BossBlastSequence(GameState& g);
void ShipLossAndReplacement(GameState& g);

// --- enemies, their bullets and lasers (enemy_step.cpp, enemy_bullets.cpp, lasers.cpp) ---
// The whole step of enemy record i in the slot loop (movement, drawing, bullets, hits).
void EnemyStep(GameState& g, int i);
// Moves and tests the bullets of record i.
void BulletStep(GameState& g, int i);
// Runs laser slot k: its sound, countdown, fading and harm (not its drawing).
void LaserStep(GameState& g, int k);

// --- one frame (stage_frame.cpp) ---
// Runs one whole stage frame; returns true when the stage has ended.
bool RunStageFrame(GameState& g, StageLocals& l);

// --- closing screens (tally.cpp, game_over.cpp, hand_over.cpp) ---
// The stage bonuses: 50 per ship left, one per 10 steps of boss time, one per 5 saved.
int16_t LivesBonus(const GameState& g);
int16_t BossTimeBonus(const GameState& g);
int16_t SaveBonus(const GameState& g);
// Kill points plus the three bonuses, kept inside 16 bits.
int16_t TallySubtotal(const GameState& g);
// Adds the bonuses to the score and gives every extra ship that is now due.
void AddTallyBonuses(GameState& g);
void StageClearTally(GameState& g);
void GameOverScreen(GameState& g);
void PressSpaceKey(GameState& g);
// Marks the stage cleared and chooses what comes next; returns the next screen.
Screen HandOver(GameState& g);
