/*
 * Shows the game's picture through an SDL renderer and tells whether that renderer draws on real
 * graphics hardware. A frame is first compared with a kept copy of the last one; only when some
 * row differs is it uploaded to the texture, drawn at a whole-number scale and presented. The kept
 * copy also lets the picture be drawn again without a new frame. Open must succeed before anything
 * is shown, as it makes both the texture and the copy.
 */
#include "platform/window/window_gpu.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"
#include "platform/window/window_layout.h"

namespace plat {

// The texture goes first, because destroying a renderer also frees its textures.
GpuPicture::~GpuPicture() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Takes ownership of the renderer at once, so the destructor destroys it even when this fails.
bool GpuPicture::Open(SDL_Renderer* renderer, std::string* error) {
  renderer_ = renderer;
  // Our colours hold red in the low byte: SDL's XBGR8888, so the texture takes them as they are.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (!texture_ || SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest) != 0) {
    *error = std::string("cannot make the picture's texture: ") + SDL_GetError();
    return false;
  }
  shown_.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  return true;
}

// Goes on after the first differing row, since the kept copy must end up equal to the whole frame
// for Repaint. Rows are compared one by one because frame.width may be larger than the picture's
// width.
bool GpuPicture::Changed(const Surface& frame) {
  // The first frame counts as changed even if it is all zeros, like the fresh copy.
  bool changed = empty_;
  empty_ = false;
  const size_t rowBytes = kScreenWidth * sizeof(Color);
  for (int y = 0; y < kScreenHeight; ++y) {
    const Color* src = &frame.pixels[static_cast<size_t>(y) * frame.width];
    Color* kept = &shown_[static_cast<size_t>(y) * kScreenWidth];
    if (std::memcmp(src, kept, rowBytes) == 0) continue;
    std::memcpy(kept, src, rowBytes);
    changed = true;
  }
  return changed;
}

void GpuPicture::Show(const Surface& frame) {
  if (!Changed(frame)) return;
  SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * static_cast<int>(sizeof(Color)));
  Draw();
}

void GpuPicture::Repaint() {
  if (empty_) return;
  // A reset renderer may have lost the texture's contents: upload the kept picture again.
  SDL_UpdateTexture(texture_, nullptr, shown_.data(), kScreenWidth * static_cast<int>(sizeof(Color)));
  Draw();
}

void GpuPicture::Draw() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const PictureLayout layout = LayoutPicture(w, h);
  const SDL_Rect to{layout.left, layout.top, kScreenWidth * layout.scale, kScreenHeight * layout.scale};
  // Clearing blackens the border around the picture, and is needed each time since a presented
  // back buffer's contents are undefined.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

bool GraphicsHardwareFound() {
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
    return false;
  std::error_code ec;
  // With an error code, a missing directory gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    // A prefix test: renderD128 counts, card0 does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

bool HardwareAccelerated(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (!(info.flags & SDL_RENDERER_ACCELERATED) || std::strcmp(info.name, "software") == 0) return false;
  // OpenGL renderers: ask the driver what draws (Mesa's llvmpipe, softpipe and swrast are CPU rasterisers).
  if (std::strncmp(info.name, "opengl", 6) == 0) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // Without a current OpenGL context there is no name, and the answer is no.
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software", "software"}) {
      if (gl.find(soft) != std::string::npos) return false;
    }
  }
  return true;
}

bool DrawWithSoftwareRenderer(const Surface& frame, int width, int height, std::vector<uint32_t>* xrgb,
                              std::string* error) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!target) {
    *error = SDL_GetError();
    return false;
  }
  bool ok = false;
  {
    // The inner scope destroys the picture, and its renderer with it, before the surface they draw
    // into is freed.
    GpuPicture picture;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (renderer && picture.Open(renderer, error)) {
      picture.Show(frame);
      xrgb->resize(static_cast<size_t>(width) * height);
      // Copied by rows, as the surface's pitch in bytes may exceed width * 4.
      for (int y = 0; y < height; ++y) {
        std::memcpy(&(*xrgb)[static_cast<size_t>(y) * width], static_cast<uint8_t*>(target->pixels) + y * target->pitch,
                    width * sizeof(uint32_t));
      }
      ok = true;
    } else if (!renderer) {
      *error = SDL_GetError();
    }
  }
  SDL_FreeSurface(target);
  return ok;
}

}  // namespace plat
