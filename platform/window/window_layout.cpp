/*
 * Sizes and places the picture by integer division, with ChooseWindowScale taking the frame's
 * borders off the usable area before it asks FittingScale.
 */
#include "platform/window/window_layout.h"

#include <algorithm>

#include "platform/platform.h"

namespace plat {

PictureLayout LayoutPicture(int windowWidth, int windowHeight) {
  PictureLayout layout;
  layout.scale = FittingScale(windowWidth, windowHeight, 1 << 10);
  // A 1000 x 900 window gets scale min(3, 2) = 2, so left is (1000 - 600) / 2 = 200.
  layout.left = (windowWidth - kScreenWidth * layout.scale) / 2;
  layout.top = (windowHeight - kScreenHeight * layout.scale) / 2;
  return layout;
}

int FittingScale(int spaceWidth, int spaceHeight, int maxScale) {
  return std::max(1, std::min({maxScale, spaceWidth / kScreenWidth, spaceHeight / kScreenHeight}));
}

ScaleChoice ChooseWindowScale(int usableWidth, int usableHeight, const WindowFrame& frame, int requested) {
  constexpr int kLargestScale = 8;
  const int fits = FittingScale(usableWidth - frame.left - frame.right, usableHeight - frame.top - frame.bottom,
                                kLargestScale);
  // No request, so lowered stays false even where scale 1 itself does not fit.
  if (requested <= 0) return {fits, false};
  if (requested <= fits) return {requested, false};
  return {fits, true};
}

}  // namespace plat
