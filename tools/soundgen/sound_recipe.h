// A sound effect recipe: a few voices (oscillator or noise, pitch sweep, envelope,
// filters) mixed, echoed, normalised to a peak and faded at both ends.
// The text format is described in assets/sounds/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Square, Saw, Triangle, Noise, HeldNoise };

// A value that glides from `from` to `to` over `time` seconds (or the voice's
// whole life when time < 0), exponentially or in a straight line.
struct Sweep {
  double from = 0;
  double to = 0;
  bool exponential = true;
  double time = -1;
  double At(double t, double life) const;
};

enum class FilterKind { Lowpass, Highpass, Bandpass };

struct FilterSetting {
  FilterKind kind = FilterKind::Lowpass;
  Sweep cutoff;
  double q = 0.707;
};

struct Voice {
  Wave wave = Wave::Sine;
  double duty = 0.5;  // pulse width of the square wave
  double start = 0;   // seconds from the start of the sound
  double gate = 0.1;  // seconds the voice is held before its release
  Sweep pitch{440, 440, true, -1};
  double vibratoRate = 0;   // Hz
  double vibratoDepth = 0;  // semitones
  double tremoloRate = 0;   // Hz
  double tremoloDepth = 0;  // 0..1
  double attack = 0.002;
  double decay = 0;
  double sustain = 1;
  double release = 0.02;
  double level = 1;
  double drive = 0;  // 0 = clean; larger values saturate harder
  std::vector<FilterSetting> filters;
  std::uint32_t seed = 1;
  double Life() const { return gate + release; }
};

struct SoundRecipe {
  std::string name;     // output file name without ".wav"
  double length = 0.5;  // seconds of output
  double peak = 0.5;    // peak level as a fraction of full scale
  double fadeIn = 0.002;
  double fadeOut = 0.01;
  double echoDelay = 0;
  double echoFeedback = 0;
  std::vector<Voice> voices;
};

// Parses one recipe file; its "name" line gives the output name.
SoundRecipe ReadSoundRecipe(const std::string& path);

}  // namespace soundgen
