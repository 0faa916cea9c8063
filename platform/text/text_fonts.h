// Inside the platform layer: opening the text face before the first frame, so that a missing
// font is reported once, at start-up.
#pragma once

#include <string>

namespace plat {

bool OpenTextFonts(std::string* error);

}  // namespace plat
