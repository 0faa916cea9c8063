// Text on a surface with FreeType: glyphs rendered once per size and kept, blended in the
// text colour over what lies below, with no background box.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/surface.h"
#include "platform/text/font_lookup.h"
#include "platform/text/text_blend.h"
#include "platform/text/text_fonts.h"
#include "platform/text/text_glyphs.h"

namespace plat {

namespace {

struct Glyph {
  // The columns of a row from its first to past its last covered pixel; empty if none is.
  struct Ink {
    int begin = 0, end = 0;
  };
  int left = 0, top = 0, width = 0, height = 0, advance = 0;
  std::vector<uint8_t> coverage;  // width * height, 0..255
  std::vector<Ink> rows;          // height
};

class Face {
 public:
  Face(FT_Library lib, const FontFile& file) : synthetic_(file.syntheticBold) {
    ok_ = FT_New_Face(lib, file.path.c_str(), file.index, &face_) == 0;
  }
  ~Face() {
    if (ok_) FT_Done_Face(face_);
  }
  bool ok() const { return ok_; }

  // Pixels from the top of the text to its baseline: the top of the ideographic em box
  // (0.88 em above the baseline in CJK fonts), so that Japanese glyphs start at the given top.
  static int BaselineOffset(int points) { return static_cast<int>(std::ceil(points * 96.0 / 72.0 * 0.88)); }

  const Glyph& Get(int points, uint32_t code) {
    const uint64_t key = (static_cast<uint64_t>(points) << 32) | code;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    Glyph& g = cache_[key];
    Select(points);
    if (FT_Load_Char(face_, code, FT_LOAD_DEFAULT) != 0) return g;
    if (synthetic_) FT_GlyphSlot_Embolden(face_->glyph);
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    g.rows.resize(static_cast<size_t>(g.height));
    for (int y = 0; y < g.height; ++y) {
      const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      std::copy_n(row, g.width, g.coverage.begin() + static_cast<ptrdiff_t>(y) * g.width);
      int begin = 0, end = g.width;
      while (begin < end && row[begin] == 0) ++begin;
      while (end > begin && row[end - 1] == 0) --end;
      g.rows[static_cast<size_t>(y)] = {begin, end};
    }
    return g;
  }

 private:
  void Select(int points) {
    if (points == selected_) return;
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(points) * 64, 96, 96);
    selected_ = points;
  }

  FT_Face face_ = nullptr;
  bool ok_ = false;
  bool synthetic_ = false;
  int selected_ = 0;
  std::unordered_map<uint64_t, Glyph> cache_;
};

struct Fonts {
  FT_Library lib = nullptr;
  std::unique_ptr<Face> faces[2];  // regular, bold
};

Fonts& TheFonts() {
  static Fonts fonts;
  return fonts;
}

bool OpenFace(bool bold, std::string* error) {
  Fonts& f = TheFonts();
  if (f.faces[bold]) return true;
  if (!f.lib && FT_Init_FreeType(&f.lib) != 0) {
    *error = "no font: FreeType could not be initialised";
    return false;
  }
  FontFile file;
  if (!FindJapaneseFont(bold, &file, error)) return false;
  auto face = std::make_unique<Face>(f.lib, file);
  if (!face->ok()) {
    *error = "no font: cannot open the font file '" + file.path + "' (" + file.name + ")";
    return false;
  }
  f.faces[bold] = std::move(face);
  return true;
}

Face& FaceFor(bool bold) {
  std::string error;
  if (!OpenFace(bold, &error)) {
    // Start-up opens the face first, so this is reached only by code that draws before it.
    std::fprintf(stderr, "soshojin: %s\n", error.c_str());
    std::exit(1);
  }
  return *TheFonts().faces[bold];
}

// Next code point of UTF-8 text; a broken sequence gives U+FFFD and skips one byte.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  const int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : 0;
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace

bool OpenTextFonts(std::string* error) { return OpenFace(true, error); }

GlyphImage GlyphFor(int points, bool bold, uint32_t code) {
  const Glyph& g = FaceFor(bold).Get(points, code);
  return {g.left, Face::BaselineOffset(points) - g.top, g.width, g.height, g.advance, g.coverage};
}

void DrawString(Surface& s, const std::string& utf8, int x, int y) {
  if (utf8.empty() || s.fontSize <= 0) return;
  Face& face = FaceFor(s.fontBold);
  const int points = s.fontSize;
  // Positions in 64 bits: a string placed anywhere, however far off, is clipped safely.
  const int64_t baseline = int64_t{y} + Face::BaselineOffset(points);
  const Color c = s.textColor & 0xFFFFFF;
  int64_t penX = x;
  const int width = s.UsableWidth(), height = s.UsableHeight();
  for (size_t i = 0; i < utf8.size();) {
    const Glyph& g = face.Get(points, NextCodePoint(utf8, i));
    // Only the glyph's columns and rows that fall on the usable area.
    const int64_t left = penX + g.left, top = baseline - g.top;
    const int gx0 = static_cast<int>(std::clamp<int64_t>(-left, 0, g.width));
    const int gx1 = static_cast<int>(std::clamp<int64_t>(width - left, 0, g.width));
    const int gy0 = static_cast<int>(std::clamp<int64_t>(-top, 0, g.height));
    const int gy1 = static_cast<int>(std::clamp<int64_t>(height - top, 0, g.height));
    for (int gy = gy0; gy < gy1; ++gy) {
      // Only the row's covered columns: glyph boxes have wide empty margins.
      const Glyph::Ink ink = g.rows[static_cast<size_t>(gy)];
      const int begin = std::max(ink.begin, gx0), end = std::min(ink.end, gx1);
      if (begin >= end) continue;
      const uint8_t* cover = g.coverage.data() + static_cast<size_t>(gy) * g.width + begin;
      Color* at = s.pixels.data() + static_cast<size_t>((top + gy) * s.width + left + begin);
      BlendRun(at, cover, end - begin, c);
    }
    penX += g.advance;
  }
}

}  // namespace plat
