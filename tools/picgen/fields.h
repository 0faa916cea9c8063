// The pale full-screen pictures: six stage backgrounds, six gates and the hatch.
#pragma once

#include "image.h"

namespace picgen {

inline constexpr int kStages = 6;

// 300 x 400; row 399 runs on into row 0.
Image Background(int stage);  // stage 1..6

// 300 x 150: the left door, with its mirror image as the right door.
Image Gate(int stage);  // stage 1..6

// 300 x 400 of black and white: laid over the field with AND it darkens it.
Image Hatch();

}  // namespace picgen
