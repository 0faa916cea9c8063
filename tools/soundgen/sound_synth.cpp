/*
 * Adds each voice into one mono buffer, then treats the sum as a whole and packs it into 16-bit
 * wave bytes. For each sample a voice goes from oscillator or noise through drive and filters to
 * its envelope and tremolo. The order in RenderSound matters: echo comes before the peak is
 * measured, so repeats cannot exceed it, and the fades come last because they only lower the
 * level.
 */
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/wav_data.h"

namespace soundgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Small fixed generator so that every run gives the same noise.
struct Noise {
  std::uint32_t state;
  // The multiplication spreads neighbouring seeds far apart: 1 gives 2654435762 and 2 wraps to
  // 1013904227.
  explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// Softens the jump of a naive square or saw wave (polynomial band-limited step).
double PolyBlep(double t, double dt) {
  // t is the distance past the jump in cycles and dt the phase step, so only the samples within
  // one step of the jump are changed. At t = 0 the result is -1, which pulls a square's 1 to 0,
  // midway through its jump. With dt = 0 neither branch divides.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Biquad filter with the usual audio cookbook coefficients.
struct Biquad {
  // The defaults pass the input through unchanged. Set replaces only these coefficients and keeps
  // the history below, so a moving cutoff does not restart the filter.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void Set(FilterKind kind, double cutoff, double q) {
    // The upper limit of 19845 Hz stays under half the sample rate, where the formulas stop being
    // valid.
    cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
    double w = 2 * kPi * cutoff / kSampleRate;
    double alpha = std::sin(w) / (2 * q);
    double c = std::cos(w);
    double a0 = 1 + alpha;
    switch (kind) {
      case FilterKind::Lowpass:
        b0 = (1 - c) / 2;
        b1 = 1 - c;
        b2 = (1 - c) / 2;
        break;
      case FilterKind::Highpass:
        b0 = (1 + c) / 2;
        b1 = -(1 + c);
        b2 = (1 + c) / 2;
        break;
      case FilterKind::Bandpass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    a1 = -2 * c;
    a2 = 1 - alpha;
    // Dividing by a0 once here spares Run a division for each sample.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 /= a0;
    a2 /= a0;
  }

  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Gives the gain at t seconds into the voice, and 0 outside its life. The decay is exponential:
// after `decay` seconds about 2% of the drop to the sustain level remains.
double Envelope(const Voice& v, double t) {
  if (t < 0 || t >= v.Life()) return 0;
  auto held = [&](double u) {
    if (u < v.attack) return u / v.attack;
    u -= v.attack;
    if (v.decay <= 0) return v.sustain;
    return v.sustain + (1 - v.sustain) * std::exp(-4.0 * u / v.decay);
  };
  if (t < v.gate) return held(t);
  // The release starts from the level actually reached, so a gate shorter than the attack causes
  // no jump: attack 0.01 with gate 0.005 releases from 0.5.
  double level = held(v.gate);
  // A release of 0 never gets here, since t would already have reached Life().
  double x = (t - v.gate) / v.release;
  return level * (1 - x) * (1 - x);
}

void RenderVoice(const Voice& v, std::vector<double>& mix) {
  const double dt = 1.0 / kSampleRate;
  const double life = v.Life();
  const long first = std::lround(v.start * kSampleRate);
  const long count = static_cast<long>(std::ceil(life * kSampleRate));
  Noise noise(v.seed);
  std::vector<Biquad> filters(v.filters.size());
  double phase = 0;
  double held = noise.Next();
  for (long n = 0; n < count; ++n) {
    long index = first + n;
    // Skips samples before the buffer while t keeps counting from the voice's own start, so a
    // negative start enters with its envelope under way.
    if (index < 0) continue;
    if (index >= static_cast<long>(mix.size())) break;
    double t = n * dt;
    double freq = v.pitch.At(t, life);
    // The depth is in semitones each way: 12 swings between half and double the pitch.
    if (v.vibratoDepth != 0) freq *= std::pow(2.0, v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t) / 12.0);
    // Capping the step at half a cycle keeps the pitch within half the sample rate and lets a
    // single subtraction bring the phase back below 1.
    double step = std::min(freq * dt, 0.5);
    double s = 0;
    switch (v.wave) {
      case Wave::Sine: s = std::sin(2 * kPi * phase); break;
      case Wave::Triangle: s = 1 - 4 * std::fabs(phase - 0.5); break;
      case Wave::Saw: s = 2 * phase - 1 - PolyBlep(phase, step); break;
      case Wave::Square: {
        s = phase < v.duty ? 1.0 : -1.0;
        s += PolyBlep(phase, step);
        // Shifts the phase so that the falling edge at `duty` lands on 0, where PolyBlep expects a
        // jump; adding 1 keeps the fmod argument positive.
        s -= PolyBlep(std::fmod(phase + 1 - v.duty, 1.0), step);
        break;
      }
      case Wave::Noise: s = noise.Next(); break;
      case Wave::HeldNoise: s = held; break;
    }
    phase += step;
    if (phase >= 1) {
      phase -= 1;
      // Held noise changes once a cycle, so the pitch sets how coarse it sounds. The draw happens
      // for every wave, so moving it would alter the plain noise sequence too.
      held = noise.Next();
    }
    // The divisor keeps an input of 1 at 1, so drive changes the shape and not the maximum.
    if (v.drive > 0) s = std::tanh(s * (1 + v.drive)) / std::tanh(1 + v.drive);
    // Coefficients are refreshed every 16 samples, about 0.36 ms, to save sines and cosines; n = 0
    // sets them before the first Run.
    if (n % 16 == 0) {
      for (std::size_t f = 0; f < filters.size(); ++f)
        filters[f].Set(v.filters[f].kind, v.filters[f].cutoff.At(t, life), v.filters[f].q);
    }
    for (Biquad& f : filters) s = f.Run(s);
    double amp = v.level * Envelope(v, t);
    if (v.tremoloDepth > 0) amp *= 1 - v.tremoloDepth * 0.5 * (1 - std::cos(2 * kPi * v.tremoloRate * t));
    mix[static_cast<std::size_t>(index)] += s * amp;
  }
}

}  // namespace

std::vector<double> RenderSound(const SoundRecipe& recipe) {
  std::vector<double> mix(static_cast<std::size_t>(std::lround(recipe.length * kSampleRate)), 0.0);
  for (const Voice& v : recipe.voices) RenderVoice(v, mix);

  if (recipe.echoDelay > 0) {
    std::size_t delay = static_cast<std::size_t>(std::lround(recipe.echoDelay * kSampleRate));
    // Runs forward in place, so it reads samples that already contain echoes, which is what makes
    // the echo repeat.
    for (std::size_t i = delay; i < mix.size(); ++i) mix[i] += recipe.echoFeedback * mix[i - delay];
  }

  // Normalise to the recipe's peak, then fade both ends to silence (no clicks).
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::fabs(s));
  // A silent mix has no peak to divide by and stays silent.
  if (peak > 0) {
    double gain = recipe.peak / peak;
    for (double& s : mix) s *= gain;
  }
  const double n = static_cast<double>(mix.size());
  // At least one sample, which avoids a division by zero and still brings the first and last
  // samples to 0.
  const double fadeIn = std::max(1.0, recipe.fadeIn * kSampleRate);
  const double fadeOut = std::max(1.0, recipe.fadeOut * kSampleRate);
  for (std::size_t i = 0; i < mix.size(); ++i) {
    double x = static_cast<double>(i);
    double g = 1;
    if (x < fadeIn) g *= 0.5 - 0.5 * std::cos(kPi * x / fadeIn);
    double fromEnd = n - 1 - x;
    if (fromEnd < fadeOut) g *= 0.5 - 0.5 * std::cos(kPi * fromEnd / fadeOut);
    mix[i] *= g;
  }
  return mix;
}

std::vector<unsigned char> EncodeWave(const std::vector<double>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  // The vector starts at header size, so the samples pushed later follow the header directly.
  std::vector<unsigned char> bytes(media::kWavHeaderSize);
  bytes.reserve(media::kWavHeaderSize + dataBytes);
  media::PutWavHeader(bytes.data(), 1, kSampleRate, dataBytes);  // mono
  auto put16 = [&](std::uint32_t v) {
    bytes.push_back(v & 0xFF);
    bytes.push_back((v >> 8) & 0xFF);
  };
  for (double s : samples) {
    // Scaling by 32767 keeps both ends inside 16 bits: 1 becomes 32767 and -1 becomes -32767.
    long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    put16(static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF);
  }
  return bytes;
}

}  // namespace soundgen
