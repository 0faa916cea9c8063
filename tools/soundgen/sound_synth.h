// Renders a sound recipe to samples in the range -1..1.
#pragma once

#include <vector>

#include "sound_recipe.h"

namespace soundgen {

constexpr int kSampleRate = 44100;

std::vector<double> RenderSound(const SoundRecipe& recipe);

// 16-bit PCM mono wave file bytes of samples in -1..1.
std::vector<unsigned char> EncodeWave(const std::vector<double>& samples);

}  // namespace soundgen
