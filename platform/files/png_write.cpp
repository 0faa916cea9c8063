// Writes a surface's picture as an RGB PNG file.
#if SOSHOJIN_PNG
#include <png.h>
#endif

#include <algorithm>
#include <vector>

#include "platform/surface.h"

namespace plat {

// Clips w and h to the surface, packs the top-left part as three bytes a pixel and hands it to
// WriteRgbPng. A null error skips the message.
bool WritePng(const Surface& s, int w, int h, const std::string& path, std::string* error) {
  w = std::min(w, s.width);
  h = std::min(h, s.height);
  if (w <= 0 || h <= 0) {
    if (error) *error = "cannot write the picture '" + path + "': the surface is empty";
    return false;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Source rows step by the surface's full width, target rows by the clipped w: with width 640
      // and w 320, pixel (5, 2) is read at index 1285 and written from byte 1935.
      const Color c = s.pixels[static_cast<size_t>(y) * s.width + x];
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(RedOf(c));
      p[1] = static_cast<uint8_t>(GreenOf(c));
      p[2] = static_cast<uint8_t>(BlueOf(c));
    }
  }
  return WriteRgbPng(path, w, h, rgb.data(), error);
}

// rgb must hold w * h * 3 bytes, top row first, with no padding between rows, because the stride
// passed below is w * 3.
bool WriteRgbPng(const std::string& path, int w, int h, const uint8_t* rgb, std::string* error) {
#if !SOSHOJIN_PNG
  (void)w, (void)h, (void)rgb;
  if (error) *error = "cannot write the picture '" + path + "': this build writes no PNG files";
  return false;
#else
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb, w * 3, nullptr)) {
    if (error) *error = "cannot write the picture '" + path + "': " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
#endif
}

}  // namespace plat
