// Boss pattern 106, shared by its units: the fight's indices, the firing and laser steps and
// the escort exchange. Seven phases chosen by hit points; phases 1 to 4 are in
// boss106_first.cpp, phases 5 to 7 in boss106_last.cpp.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

namespace boss106 {

constexpr int kRing = 50;            // the boss's bullet slots
constexpr int kFirstPhaseRing = 45;  // phase 1's side streams cycle through fewer

struct Fight {
  GameState& g;
  int e;   // the boss, the last record
  int e0;  // the escorts, the two records before it
  int e1;

  int16_t& Timer() { return g.enemyFireTimer[e]; }
  int16_t& Work(int n) { return g.bossWork[n]; }

  // Slot of the newest laser and of the one opened just before it.
  int NewestLaser() const;
  int SecondNewestLaser() const;

  // Opens a boss laser from enemyPos(e) with its own duration and half-width.
  void OpenLaser(int16_t duration, float width, float heading);
  // One boss bullet from bossPos + (0, 5), or from the given start point.
  void Fire(float speed, double heading, uint8_t kind, int ring = kRing);
  void FireFrom(const Point& start, float speed, double heading, uint8_t kind, int ring = kRing);

  // The escort exchange of the phase entries.
  void DestroyEscort(int r);
  void DestroyEscorts();
  // Both escorts' explosions are over and E1 still has the pattern the phase replaces.
  bool EscortsClearedOf(uint8_t pattern) const;
  void SendInEscorts(uint8_t pattern, uint8_t strength);
  void EscortsComeDown();
  void SetEscortPatterns(uint8_t pattern);
};

void Phase1(Fight& f);  // 220 and more: bursts of aimed lasers, side streams
void Phase2(Fight& f);  // 190 to 219: a following laser pair, volleys led along it
void Phase3(Fight& f);  // 150 to 189: wide laser, sweeping side lasers, four volleys in turn
void Phase4(Fight& f);  // 120 to 149: rings launched from around the boss
void Phase5(Fight& f);  // 91 to 119: aimed lasers, fans and pairs at a remembered point
void Phase6(Fight& f);  // 51 to 90: downward laser fans, aimed fans of rising speed
void Phase7(Fight& f);  // 1 to 50: broad then narrow downward lasers, a 20-step volley cycle

}  // namespace boss106
