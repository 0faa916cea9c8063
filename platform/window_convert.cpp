/*
 * Turns the picture into window pixels one row at a time. ConvertPicture picks a colour mapping
 * from the channel shifts and ConvertAtScale turns the scale into a template argument, so neither
 * is chosen again per pixel. Convert then has WidenRow fill a buffer and compares it with the
 * target. The target's own pixels are the only record of the frame before, so they must be
 * readable and still hold what was written.
 */
#include "platform/window_convert.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/platform.h"

namespace plat {

namespace {

// Red in the low byte, as our colours, to the window's 0x00RRGGBB: the common X11 format.
struct ToXrgb {
  // Set before the comparison with the target, so these bits must read back from it as written or
  // no row is ever skipped.
  uint32_t alwaysSet;
  // Red 0x11, green 0x22, blue 0x33 arrive as 0x00332211 and leave as 0x00112233; the masks drop
  // the top byte of c.
  uint32_t operator()(Color c) const { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF) | alwaysSet; }
#if defined(__SSE2__)
  static constexpr bool kFourAtOnce = true;
  // Must give each lane exactly what operator() gives one pixel.
  __m128i Four(__m128i c) const {
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i red = _mm_slli_epi32(_mm_and_si128(c, low), 16);
    const __m128i green = _mm_and_si128(c, _mm_set1_epi32(0xFF00));
    const __m128i blue = _mm_and_si128(_mm_srli_epi32(c, 16), low);
    return _mm_or_si128(_mm_or_si128(red, green), _mm_or_si128(blue, _mm_set1_epi32(static_cast<int>(alwaysSet))));
  }
#endif
};
// The window's 0x00BBGGRR: our colours as they are.
struct ToXbgr {
  uint32_t alwaysSet;
  // The top byte of c passes through here, where ToXrgb masks it away.
  uint32_t operator()(Color c) const { return c | alwaysSet; }
#if defined(__SSE2__)
  static constexpr bool kFourAtOnce = true;
  __m128i Four(__m128i c) const { return _mm_or_si128(c, _mm_set1_epi32(static_cast<int>(alwaysSet))); }
#endif
};
// The fallback shifts each channel by run-time amounts and has no Four, so WidenRow takes its
// one-pixel loops.
struct ToAnyOrder {
  static constexpr bool kFourAtOnce = false;
  Channels32 ch;
  uint32_t operator()(Color c) const {
    return (static_cast<uint32_t>(RedOf(c)) << ch.redShift) | (static_cast<uint32_t>(GreenOf(c)) << ch.greenShift) |
           (static_cast<uint32_t>(BlueOf(c)) << ch.blueShift) | ch.alwaysSet;
  }
};

// kScale > 0: fixed when compiled; 0: the run-time scale.
template <int kScale, class Map>
void WidenRow(const Color* __restrict src, uint32_t* __restrict dst, int runtimeScale, Map map) {
#if defined(__SSE2__)
  // Four picture pixels make one, two or three vector stores of repeated lanes.
  if constexpr (Map::kFourAtOnce && kScale >= 1 && kScale <= 3) {
    // The loop has no remainder step: 300 pixels are exactly 75 groups of four.
    static_assert(kScreenWidth % 4 == 0);
    for (int x = 0; x < kScreenWidth; x += 4) {
      const __m128i v = map.Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)));
      __m128i* d = reinterpret_cast<__m128i*>(dst + x * kScale);
      if constexpr (kScale == 1) {
        _mm_storeu_si128(d, v);
      } else if constexpr (kScale == 2) {
        // Pixels ABCD become AABB and CCDD.
        _mm_storeu_si128(d, _mm_unpacklo_epi32(v, v));
        _mm_storeu_si128(d + 1, _mm_unpackhi_epi32(v, v));
      } else {
        // _MM_SHUFFLE names the highest lane first, so (1, 0, 0, 0) stores AAAB; the next two
        // stores give BBCC and CDDD.
        _mm_storeu_si128(d, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
        _mm_storeu_si128(d + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
        _mm_storeu_si128(d + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
      }
    }
    return;
  }
#endif
  if constexpr (kScale > 0) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint32_t p = map(src[x]);
      for (int k = 0; k < kScale; ++k) dst[x * kScale + k] = p;
    }
  } else {
    for (int x = 0; x < kScreenWidth; ++x) std::fill_n(dst + static_cast<size_t>(x) * runtimeScale, runtimeScale, map(src[x]));
  }
}

// Each row is widened once into a small buffer that stays in the cache; the target's rows
// are compared with it and, where they differ, copied from it.
template <int kScale, class Map>
std::vector<std::pair<int, int>> Convert(const Surface& frame, PixelTarget to, int runtimeScale, bool all, Map map) {
  const int s = kScale > 0 ? kScale : runtimeScale;
  const size_t widenedBytes = static_cast<size_t>(kScreenWidth) * s * sizeof(uint32_t);
  // Kept between calls to save an allocation per frame, one per thread so that calls on different
  // threads don't share it; the resize follows a changed scale.
  thread_local std::vector<uint32_t> widened;
  widened.resize(static_cast<size_t>(kScreenWidth) * s);
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < kScreenHeight; ++y) {
    WidenRow<kScale>(&frame.pixels[static_cast<size_t>(y) * frame.width], widened.data(), runtimeScale, map);
    uint32_t* first = to.pixels + static_cast<size_t>(y) * s * to.pitch;
    // Only the first of the s target rows is compared, since all s were copied from the same
    // buffer. If anything else may have changed the lower ones, the caller must pass `all`.
    if (!all && std::memcmp(first, widened.data(), widenedBytes) == 0) continue;
    for (int k = 0; k < s; ++k) std::memcpy(first + static_cast<size_t>(k) * to.pitch, widened.data(), widenedBytes);
    // Rows 3, 4 and 7 written give the runs [3, 5) and [7, 8).
    if (!runs.empty() && runs.back().second == y) {
      runs.back().second = y + 1;
    } else {
      runs.emplace_back(y, y + 1);
    }
  }
  return runs;
}

template <class Map>
std::vector<std::pair<int, int>> ConvertAtScale(const Surface& frame, PixelTarget to, int scale, bool all, Map map) {
  switch (scale) {
    case 1: return Convert<1>(frame, to, scale, all, map);
    case 2: return Convert<2>(frame, to, scale, all, map);
    case 3: return Convert<3>(frame, to, scale, all, map);
    case 4: return Convert<4>(frame, to, scale, all, map);
    // Scales from 5 up share one loop that reads runtimeScale.
    default: return Convert<0>(frame, to, scale, all, map);
  }
}

}  // namespace

std::vector<std::pair<int, int>> ConvertPicture(const Surface& frame, PixelTarget to, int scale, Channels32 ch,
                                                bool all) {
  if (ch.redShift == 16 && ch.greenShift == 8 && ch.blueShift == 0) {
    return ConvertAtScale(frame, to, scale, all, ToXrgb{ch.alwaysSet});
  }
  if (ch.redShift == 0 && ch.greenShift == 8 && ch.blueShift == 16) {
    return ConvertAtScale(frame, to, scale, all, ToXbgr{ch.alwaysSet});
  }
  return ConvertAtScale(frame, to, scale, all, ToAnyOrder{ch});
}

}  // namespace plat
