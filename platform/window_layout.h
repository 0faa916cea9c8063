// Where the 300 x 400 picture goes in a window of any size: the largest whole-number scale
// that fits, centred, with black bars around it.
#pragma once

namespace plat {

struct PictureLayout {
  int scale = 1;
  int left = 0, top = 0;  // may be negative when the window is smaller than the picture
};

PictureLayout LayoutPicture(int windowWidth, int windowHeight);

// The largest whole scale up to maxScale whose window fits the given space (at least 1).
int FittingScale(int spaceWidth, int spaceHeight, int maxScale);

}  // namespace plat
