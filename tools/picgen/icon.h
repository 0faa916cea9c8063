// The game's icon, for the desktop and the window.
#pragma once

#include <string>

#include "image.h"

namespace picgen {

// The sizes of the desktop icon theme.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The player's ship, nose up, on the deep blue of the corridor between two rails: drawn at
// 256 px and shrunk by averaging for the smaller sizes.
Image Icon(const std::string& assets, int size);

}  // namespace picgen
