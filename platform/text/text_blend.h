// The text colour laid over a pixel at a glyph's partial coverage, one colour part at a time,
// and over a run of pixels at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/processor.h"
#if SOSHOJIN_SSE2
#include <emmintrin.h>
#endif

#include "platform/surface.h"

namespace plat {

// below + ((text - below) * a + 127) / 255 with the division truncating towards zero, for a
// coverage a of 1..254, computed as the weighted sum text * a + below * (255 - a) divided by
// 255 with a multiply and a shift. Truncating towards zero rounds a sum below the pixel up and
// a sum above it down, so the rounding term is 381 = 127 + 254 when the text is darker; the
// result never passes the pixel itself there, hence the limit.
inline int BlendPart(int below, int text, int a) {
  const uint32_t sum = static_cast<uint32_t>(text * a + below * (255 - a) + (text < below ? 381 : 127));
  return std::min(static_cast<int>((sum * 0x8081u) >> 23), std::max(text, below));
}

inline Color BlendText(Color below, int tr, int tg, int tb, int a) {
  return Rgb(BlendPart(RedOf(below), tr, a), BlendPart(GreenOf(below), tg, a), BlendPart(BlueOf(below), tb, a));
}

// One pixel at coverage a in the text colour c (whose top byte is 0): none leaves the pixel as
// it is, full coverage writes c, anything between the blend of each colour part.
inline void BlendPixel(Color& p, Color c, int a) {
  if (a == 0) return;
  p = a == 255 ? c : BlendText(p, RedOf(c), GreenOf(c), BlueOf(c), a);
}

#if SOSHOJIN_SSE2

// BlendPixel on four pixels at once, with the coverages in the low four bytes of cover4 (one
// byte a pixel, in memory order). Each pixel's four bytes are widened to 16-bit lanes, where
// the weighted sum fits (at most 255 * 255 + 381), and (sum * 0x8081) >> 23 is the high half
// of the 16-bit product shifted by 7. Under full coverage and under every top byte the blend
// is given 0 as the part below, which makes it the text part itself (the text's top byte is
// 0); pixels under no coverage are picked back unchanged.
class TextBlender4 {
 public:
  explicit TextBlender4(Color c)
      : text_(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c)), _mm_setzero_si128())),
        solid_(_mm_set1_epi32(static_cast<int>(c))) {}

  __m128i Blend(__m128i pixels, uint32_t cover4) const {
    __m128i a = _mm_cvtsi32_si128(static_cast<int>(cover4));
    a = _mm_unpacklo_epi8(a, a);
    a = _mm_unpacklo_epi16(a, a);  // each pixel's coverage in all four of its bytes
    const __m128i zero = _mm_setzero_si128();
    const __m128i cleared = _mm_or_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(-1)),
                                         _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m128i below = _mm_andnot_si128(cleared, pixels);
    const __m128i lo = Parts(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi8(a, zero));
    const __m128i hi = Parts(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi8(a, zero));
    const __m128i none = _mm_cmpeq_epi8(a, zero);
    return _mm_or_si128(_mm_and_si128(none, pixels), _mm_andnot_si128(none, _mm_packus_epi16(lo, hi)));
  }

  __m128i solid() const { return solid_; }

 private:
  // BlendPart in eight 16-bit lanes: two pixels' parts below, text parts and coverages.
  __m128i Parts(__m128i below, __m128i a) const {
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i darker = _mm_cmplt_epi16(text_, below);
    const __m128i round = _mm_add_epi16(_mm_set1_epi16(127), _mm_and_si128(darker, _mm_set1_epi16(254)));
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(text_, a), _mm_mullo_epi16(below, inverse)), round);
    const __m128i quotient = _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<int16_t>(0x8081))), 7);
    return _mm_min_epi16(quotient, _mm_max_epi16(text_, below));
  }

  __m128i text_;   // the text colour's parts, twice, in 16-bit lanes
  __m128i solid_;  // the text colour in all four pixels
};

#endif

// BlendPixel along a run of n pixels with their n coverages.
inline void BlendRun(Color* pixels, const uint8_t* cover, int n, Color c) {
#if SOSHOJIN_SSE2
  const TextBlender4 blender(c);
  for (; n >= 4; n -= 4, pixels += 4, cover += 4) {
    uint32_t cover4;
    std::memcpy(&cover4, cover, sizeof cover4);
    if (cover4 == 0) continue;
    __m128i* at = reinterpret_cast<__m128i*>(pixels);
    _mm_storeu_si128(at, cover4 == ~uint32_t{0} ? blender.solid() : blender.Blend(_mm_loadu_si128(at), cover4));
  }
  if (n == 0) return;
  // The last one to three pixels: loaded and stored in parts, nothing past the run touched.
  uint32_t cover4 = cover[0];
  if (n > 1) cover4 |= uint32_t{cover[1]} << 8;
  if (n > 2) cover4 |= uint32_t{cover[2]} << 16;
  if (cover4 == 0) return;
  const auto one = [](const Color* p) { return _mm_cvtsi32_si128(static_cast<int>(*p)); };
  __m128i* at = reinterpret_cast<__m128i*>(pixels);
  if (n == 1) {
    pixels[0] = static_cast<Color>(_mm_cvtsi128_si32(blender.Blend(one(pixels), cover4)));
    return;
  }
  const __m128i first2 = _mm_loadl_epi64(at);
  const __m128i blended = blender.Blend(n == 2 ? first2 : _mm_unpacklo_epi64(first2, one(pixels + 2)), cover4);
  _mm_storel_epi64(at, blended);
  if (n == 3) pixels[2] = static_cast<Color>(_mm_cvtsi128_si32(_mm_srli_si128(blended, 8)));
#else
  for (int i = 0; i < n; ++i) BlendPixel(pixels[i], c, cover[i]);
#endif
}

}  // namespace plat
