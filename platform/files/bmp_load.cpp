// Loads uncompressed 24-bit and 8-bit (palette) BMP files, bottom-up or top-down.
#include "platform/files/whole_file.h"
#include "platform/surface.h"

namespace plat {

namespace {

// Reads a little-endian number; the caller makes sure that at + 3 lies inside b. The top byte is
// widened first, as 128 or more shifted by 24 does not fit an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

bool Fail(std::string* cause, const std::string& why) {
  if (cause) *cause = why;
  return false;
}

}  // namespace

bool LoadBitmap(Surface& s, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string cause;
  if (ReadWholeFile(path, &bytes, &cause) && DecodeBitmap(s, bytes, &cause)) return true;
  if (error) *error = "cannot load the picture '" + path + "': " + cause;
  return false;
}

// Every check comes before the surface is touched, so a refused file leaves its pixels as they
// were.
bool DecodeBitmap(Surface& s, const std::vector<uint8_t>& b, std::string* cause) {
  // 54 bytes are the 14-byte file header and a 40-byte info header, which covers all the fixed
  // fields read below.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return Fail(cause, "not a BMP file");

  const uint32_t dataOffset = U32(b, 10);
  const uint32_t headerSize = U32(b, 14);
  if (headerSize < 40) return Fail(cause, "unsupported BMP header (OS/2 format)");
  const int32_t width = static_cast<int32_t>(U32(b, 18));
  const int32_t rawHeight = static_cast<int32_t>(U32(b, 22));
  const uint16_t bits = U16(b, 28);
  const uint32_t compression = U32(b, 30);
  uint32_t colorsUsed = U32(b, 46);
  // The lower limit on rawHeight also keeps its negation below from overflowing.
  if (width <= 0 || rawHeight == 0 || width > 32768 || rawHeight > 32768 || rawHeight < -32768) {
    return Fail(cause, "implausible picture size");
  }
  if (compression != 0) return Fail(cause, "compressed BMP files are not supported");
  if (bits != 24 && bits != 8) {
    return Fail(cause, std::to_string(bits) + " bits per pixel is not supported (only 24 and 8)");
  }
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;

  // The palette of an 8-bit picture: blue, green, red, unused.
  std::vector<Color> palette;
  if (bits == 8) {
    // In a BMP header 0 colours means the full 256.
    if (colorsUsed == 0 || colorsUsed > 256) colorsUsed = 256;
    const size_t at = 14 + headerSize;
    if (at + 4 * colorsUsed > b.size()) return Fail(cause, "the file is cut short (palette)");
    // The palette has 256 entries whatever the file holds, so every pixel byte is a valid index.
    palette.resize(256, 0);
    for (uint32_t i = 0; i < colorsUsed; ++i) palette[i] = Rgb(b[at + 4 * i + 2], b[at + 4 * i + 1], b[at + 4 * i]);
  }

  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride of
  // 16.
  const size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t{3};
  const size_t rowBytes = static_cast<size_t>(width) * bits / 8;
  // The last row may lack its padding: 5 by 2 pixels of 24 bits need 16 + 15 = 31 bytes. The
  // offset is compared first so that the subtraction cannot wrap.
  if (dataOffset > b.size() || b.size() - dataOffset < stride * (height - 1) + rowBytes) {
    return Fail(cause, "the file is cut short (pixels)");
  }

  // The picture replaces whatever the surface held; the rest of the surface becomes black.
  s.Fill(0);
  // A picture larger than the surface is cropped, keeping its top left corner.
  const int w = std::min(width, s.width), h = std::min(height, s.height);
  for (int y = 0; y < h; ++y) {
    const size_t fileRow = topDown ? y : height - 1 - y;
    const uint8_t* row = &b[dataOffset + fileRow * stride];
    Color* out = &s.pixels[static_cast<size_t>(y) * s.width];
    if (bits == 24) {
      for (int x = 0; x < w; ++x) out[x] = Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    } else {
      for (int x = 0; x < w; ++x) out[x] = palette[row[x]];
    }
  }
  return true;
}

}  // namespace plat
