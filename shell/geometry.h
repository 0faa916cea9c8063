// Small helpers of play and drawing: min and max, whole-pixel distance, headings, the fan wave.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

float MinSingle(float a, float b);
float MaxSingle(float a, float b);
// Whole-pixel distance, rounded half to even.
int16_t Distance(const Point& a, const Point& b);
// Heading from a to b in degrees clockwise from straight up, between -90 and 270.
float AngleTo(const Point& a, const Point& b);
// Whether p lies inside the running fan wave.
bool InFanWave(const GameState& g, const Point& p);

// The movement of one unit along a heading in degrees.
constexpr double kDegToRad = 0.017453292519943278;
