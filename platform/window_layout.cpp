/*
 * Centres the picture at the whole scale that FittingScale finds.
 */
#include "platform/window_layout.h"

#include <algorithm>

#include "platform/platform.h"

namespace plat {

PictureLayout LayoutPicture(int windowWidth, int windowHeight) {
  PictureLayout layout;
  layout.scale = FittingScale(windowWidth, windowHeight, 1 << 10);
  layout.left = (windowWidth - kScreenWidth * layout.scale) / 2;
  layout.top = (windowHeight - kScreenHeight * layout.scale) / 2;
  return layout;
}

int FittingScale(int spaceWidth, int spaceHeight, int maxScale) {
  // A 700 x 1000 space gives min(2, 2) = 2; below 300 wide the quotient is 0 and is raised to 1.
  return std::max(1, std::min({maxScale, spaceWidth / kScreenWidth, spaceHeight / kScreenHeight}));
}

}  // namespace plat
