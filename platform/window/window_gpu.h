// The window's picture through an SDL renderer: a streaming 300 x 400 texture updated straight
// from the back buffer and enlarged by the GPU with nearest-pixel scaling, at the same whole
// scale and place as the window-surface path, black around it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class GpuPicture {
 public:
  ~GpuPicture();
  // Takes the renderer (destroyed with this object). Returns false with SDL's message.
  bool Open(SDL_Renderer* renderer, std::string* error);
  // Shows the picture; a frame equal to the one shown before is not sent again.
  void Show(const Surface& frame);
  // Draws the picture shown last again (exposed, resized or reset window).
  void Repaint();

 private:
  bool Changed(const Surface& frame);
  void Draw();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<Color> shown_;  // the picture in the texture, to find repeated frames
  bool empty_ = true;
};

// True if the system has a GPU render node (/dev/dri/renderD*) and no software GL is forced.
bool GraphicsHardwareFound();

// True if the renderer is one SDL accelerates on real graphics hardware: not SDL's software
// renderer, and not OpenGL on a software rasteriser (as under Xvfb).
bool HardwareAccelerated(SDL_Renderer* renderer);

// The renderer path drawn on SDL's software renderer into a width x height buffer of
// 0x00RRGGBB pixels, for comparison with the window-surface path.
bool DrawWithSoftwareRenderer(const Surface& frame, int width, int height, std::vector<uint32_t>* xrgb,
                              std::string* error);

}  // namespace plat
