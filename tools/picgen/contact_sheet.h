// One overview PNG for review: every sheet enlarged, the gates, and each
// background with sprites drawn over it the way the game draws them.
#pragma once

#include <vector>

#include "pictures.h"

namespace picgen {

Image ContactSheet(const std::vector<Picture>& pictures);

}  // namespace picgen
