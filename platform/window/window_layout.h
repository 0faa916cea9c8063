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

// The window frame the window manager adds around the drawing area, in pixels.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

struct ScaleChoice {
  int scale = 1;
  bool lowered = false;  // the requested scale did not fit and was lowered
};

// The scale of a new window on a desktop whose usable area is usableWidth x usableHeight:
// the requested one (0: none) when its framed window fits, else the largest that fits.
ScaleChoice ChooseWindowScale(int usableWidth, int usableHeight, const WindowFrame& frame, int requested);

}  // namespace plat
