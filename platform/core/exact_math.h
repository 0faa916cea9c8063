// The few mathematical functions whose results reach the game state, its pictures and its
// replays, computed by the game's own code. C libraries differ from one another by a unit in
// the last place on some arguments (glibc on x86-64 even from one processor to another: it
// picks an FMA variant when the processor has one), and one replay must play the same game
// everywhere. These use only +, -, *, / and exact operations (sqrt, floor, fmod), which IEEE
// arithmetic rounds the same way on every processor (with contraction off and, on 32-bit x86,
// SSE2), and they are correctly rounded: a unit apart from glibc on about one argument in a
// thousand, a difference that the store to float or to a whole number absorbs in every golden
// frame and replay.
#pragma once

namespace exact {

double Sin(double x);
double Cos(double x);
double Atan(double x);
// The float functions of the same names: the exact result rounded once to float.
float Sinf(float x);
float Cosf(float x);
float Hypotf(float x, float y);

}  // namespace exact
