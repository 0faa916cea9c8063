#include "platform/window/window_convert.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/processor.h"
#if SOSHOJIN_SSE2
#include <emmintrin.h>
#endif
#include "platform/platform.h"
#include "platform/raster/row_hash.h"

namespace plat {

namespace {

// Red in the low byte, as our colours, to the window's 0x00RRGGBB: the common X11 format.
struct ToXrgb {
  uint32_t alwaysSet;
  uint32_t operator()(Color c) const { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF) | alwaysSet; }
#if SOSHOJIN_SSE2
  static constexpr bool kFourAtOnce = true;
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
  uint32_t operator()(Color c) const { return c | alwaysSet; }
#if SOSHOJIN_SSE2
  static constexpr bool kFourAtOnce = true;
  __m128i Four(__m128i c) const { return _mm_or_si128(c, _mm_set1_epi32(static_cast<int>(alwaysSet))); }
#endif
};
struct ToAnyOrder {
  static constexpr bool kFourAtOnce = false;
  Channels32 ch;
  uint32_t operator()(Color c) const {
    return (static_cast<uint32_t>(RedOf(c)) << ch.redShift) | (static_cast<uint32_t>(GreenOf(c)) << ch.greenShift) |
           (static_cast<uint32_t>(BlueOf(c)) << ch.blueShift) | ch.alwaysSet;
  }
};

// Streaming stores go past the cache: the window's pixels are only read again by the X
// server, and written this way they cost no reading of the old ones and push nothing else
// out of the cache.
#if SOSHOJIN_SSE2
template <bool kStream>
inline void Store(__m128i* d, __m128i v) {
  if constexpr (kStream) {
    _mm_stream_si128(d, v);
  } else {
    _mm_storeu_si128(d, v);
  }
}
#endif

// kScale > 0: fixed when compiled; 0: the run-time scale.
template <int kScale, bool kStream, class Map>
void WidenRow(const Color* __restrict src, uint32_t* __restrict dst, int runtimeScale, Map map) {
#if SOSHOJIN_SSE2
  // Four picture pixels make one, two or three vector stores of repeated lanes.
  if constexpr (Map::kFourAtOnce && kScale >= 1 && kScale <= 3) {
    static_assert(kScreenWidth % 4 == 0);
    for (int x = 0; x < kScreenWidth; x += 4) {
      const __m128i v = map.Four(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)));
      __m128i* d = reinterpret_cast<__m128i*>(dst + x * kScale);
      if constexpr (kScale == 1) {
        Store<kStream>(d, v);
      } else if constexpr (kScale == 2) {
        Store<kStream>(d, _mm_unpacklo_epi32(v, v));
        Store<kStream>(d + 1, _mm_unpackhi_epi32(v, v));
      } else {
        Store<kStream>(d, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
        Store<kStream>(d + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
        Store<kStream>(d + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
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
    for (int x = 0; x < kScreenWidth; ++x)
      std::fill_n(dst + static_cast<size_t>(x) * runtimeScale, runtimeScale, map(src[x]));
  }
}

// Every changed row is widened into each row of its block; the picture row is in the cache
// by then, so widening it again costs less than reading back a row just written.
template <int kScale, bool kStream, class Map>
std::vector<std::pair<int, int>> Convert(const Surface& frame, PixelTarget to, int runtimeScale, bool all,
                                         ShownRows& shown, Map map) {
  const int s = kScale > 0 ? kScale : runtimeScale;
  const auto widen = [&](const Color* src, int y) {
    uint32_t* first = to.pixels + static_cast<size_t>(y) * s * to.pitch;
    for (int k = 0; k < s; ++k)
      WidenRow<kScale, kStream>(src, first + static_cast<size_t>(k) * to.pitch, runtimeScale, map);
  };
  std::vector<std::pair<int, int>> runs;
  if (!all && shown.SkipHashing()) {
    for (int y = 0; y < kScreenHeight; ++y) widen(&frame.pixels[static_cast<size_t>(y) * frame.width], y);
    runs.emplace_back(0, kScreenHeight);
  } else {
    const bool compare = !all && shown.Known();
    int written = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      const Color* src = &frame.pixels[static_cast<size_t>(y) * frame.width];
      const uint64_t hash = RowHash(src, kScreenWidth * sizeof(Color));
      if (compare && shown.Same(y, hash)) continue;
      shown.Set(y, hash);
      widen(src, y);
      ++written;
      if (!runs.empty() && runs.back().second == y) {
        runs.back().second = y + 1;
      } else {
        runs.emplace_back(y, y + 1);
      }
    }
    shown.Hashed(compare, written);
  }
#if SOSHOJIN_SSE2
  if constexpr (kStream) _mm_sfence();  // the streamed pixels are in memory before the X server is told
#endif
  return runs;
}

// Streaming needs every row of the target to start on a 16-byte boundary.
template <int kScale, class Map>
std::vector<std::pair<int, int>> ConvertTo(const Surface& frame, PixelTarget to, int runtimeScale, bool all,
                                           ShownRows& shown, Map map) {
  const bool aligned = reinterpret_cast<uintptr_t>(to.pixels) % 16 == 0 && to.pitch % 4 == 0;
  if (aligned) return Convert<kScale, true>(frame, to, runtimeScale, all, shown, map);
  return Convert<kScale, false>(frame, to, runtimeScale, all, shown, map);
}

template <class Map>
std::vector<std::pair<int, int>> ConvertAtScale(const Surface& frame, PixelTarget to, int scale, bool all,
                                                ShownRows& shown, Map map) {
  switch (scale) {
    case 1: return ConvertTo<1>(frame, to, scale, all, shown, map);
    case 2: return ConvertTo<2>(frame, to, scale, all, shown, map);
    case 3: return ConvertTo<3>(frame, to, scale, all, shown, map);
    case 4: return ConvertTo<4>(frame, to, scale, all, shown, map);
    default: return ConvertTo<0>(frame, to, scale, all, shown, map);
  }
}

}  // namespace

std::vector<std::pair<int, int>> ConvertPicture(const Surface& frame, PixelTarget to, int scale, Channels32 ch,
                                                bool all, ShownRows& shown) {
  if (ch.redShift == 16 && ch.greenShift == 8 && ch.blueShift == 0) {
    return ConvertAtScale(frame, to, scale, all, shown, ToXrgb{ch.alwaysSet});
  }
  if (ch.redShift == 0 && ch.greenShift == 8 && ch.blueShift == 16) {
    return ConvertAtScale(frame, to, scale, all, shown, ToXbgr{ch.alwaysSet});
  }
  return ConvertAtScale(frame, to, scale, all, shown, ToAnyOrder{ch});
}

}  // namespace plat
