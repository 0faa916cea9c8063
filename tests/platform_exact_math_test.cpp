// The game's own sin, cos, atan and hypot: correctly rounded on the cases below, where C
// libraries disagree (glibc's own result is a unit off on several of them), and the same bits
// on every processor over the arguments the game produces. scripts/cross runs this suite on
// arm64 and 32-bit x86, where the digests must come out the same as here.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/exact_math.h"
#include "shell/geometry.h"

namespace {

// Arguments with their exact values rounded to double (from 300-bit arithmetic).
struct SinCosCase {
  double x, sin, cos;
};
const SinCosCase kSinCos[] = {
    {0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},
    {0x1.8000000000000p-26, 0x1.7ffffffffffffp-26, 0x1.ffffffffffffep-1},  // just past sin x = x
    {0x1.0000000000000p-1, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
    {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},     // pi/4
    {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},    // pi/2: cos is tiny
    {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},   // pi
    {0x1.6000000000000p+4, -0x1.220a29f6eb9f4p-7, -0x1.fffadd8d4acdap-1},   // 22, near 7 pi
    {0x1.6300000000000p+8, -0x1.f9bd0307d1de3p-16, -0x1.fffffffc18e4cp-1},  // 355, near 113 pi
    {-0x1.86a0000000000p+16, -0x1.24daa9c527e96p-5, -0x1.ffac3841b3da7p-1},
    {0x1.e848000000000p+19, -0x1.6664b2568d867p-2, 0x1.df9df9906d32cp-1},
    // Heading angles (a - 90) * kDegToRad of a = -32146, -30920, -32121, -30765.
    {-0x1.194fea4bff5d7p+9, 0x1.1a40add326a95p-2, -0x1.ec2a7e35e809ap-1},
    {-0x1.0e9d01435368dp+9, -0x1.8836fa2cf4413p-1, 0x1.491b7523c2497p-1},
    {-0x1.1918108f441b4p+9, -0x1.4060b67a8a133p-3, -0x1.f9b24942fe148p-1},
    {-0x1.0d42bb4aca683p+9, 0x1.ee8dd4748ba97p-1, -0x1.0907dc1932817p-2},
};

struct AtanCase {
  double x, atan;
};
const AtanCase kAtan[] = {
    {0x1.4484bfeebc2a0p-100, 0x1.4484bfeebc2a0p-100}, {0x1.0000000000000p-1, 0x1.dac670561bb4fp-2},
    {0x1.0000000000000p+0, 0x1.921fb54442d18p-1},     {0x1.0000000000000p+1, 0x1.1b6e192ebbe44p+0},
    {-0x1.8000000000000p+1, -0x1.3fc176b7a8560p+0},   {-0x1.6bab4d75c8735p-3, -0x1.67eadea46124cp-3},
    {0x1.a44b133f5cb01p+0, 0x1.0612180a1203bp+0},     {0x1.62dd305b5a251p-1, 0x1.364f938314569p-1},
    {-0x1.33d683dcebee4p+1, -0x1.2d3ee8f3e393bp+0},   {0x1.2a05f20000000p+33, 0x1.921fb543d4de0p+0},
    {0x1.5af1d78b58c40p+66, 0x1.921fb54442d18p+0},
};

struct SinCosfCase {
  float x, sin, cos;
};
const SinCosfCase kSinCosf[] = {
    {-0x1.6a8d28p+1f, -0x1.378f88p-2f, -0x1.e7b9d0p-1f}, {0x1.4c883ap+0f, 0x1.ed32bep-1f, 0x1.12f378p-2f},
    {0x1.c9eadap+0f, 0x1.f3e362p-1f, -0x1.bad2b4p-3f},   {0x1.4ebe6ep+3f, -0x1.b88098p-1f, -0x1.04f68cp-1f},
    {0x1.3ddfc0p+3f, -0x1.f2cebcp-2f, -0x1.bf2602p-1f},  {-0x1.305986p+3f, 0x1.606f52p-4f, -0x1.fe19e6p-1f},
    {0x1.79ca10p-67f, 0x1.79ca10p-67f, 0x1.000000p+0f},  {0x1.900000p+6f, -0x1.03425cp-1f, 0x1.b981dcp-1f},
    {0x1.921fb6p+1f, -0x1.777a5cp-24f, -0x1.000000p+0f},  // the float nearest pi
};

template <typename T>
auto Bits(T v) {
  return std::bit_cast<std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>>(v);
}

TEST(ExactMath, CorrectlyRoundedWhereLibrariesDisagree) {
  for (const auto& c : kSinCos) {
    EXPECT_EQ(Bits(exact::Sin(c.x)), Bits(c.sin)) << std::hexfloat << "sin " << c.x;
    EXPECT_EQ(Bits(exact::Cos(c.x)), Bits(c.cos)) << std::hexfloat << "cos " << c.x;
    EXPECT_EQ(Bits(exact::Sin(-c.x)), Bits(-c.sin)) << std::hexfloat << "sin " << -c.x;
    EXPECT_EQ(Bits(exact::Cos(-c.x)), Bits(c.cos)) << std::hexfloat << "cos " << -c.x;
  }
  for (const auto& c : kAtan) {
    EXPECT_EQ(Bits(exact::Atan(c.x)), Bits(c.atan)) << std::hexfloat << "atan " << c.x;
    EXPECT_EQ(Bits(exact::Atan(-c.x)), Bits(-c.atan)) << std::hexfloat << "atan " << -c.x;
  }
  for (const auto& c : kSinCosf) {
    EXPECT_EQ(Bits(exact::Sinf(c.x)), Bits(c.sin)) << std::hexfloat << "sinf " << c.x;
    EXPECT_EQ(Bits(exact::Cosf(c.x)), Bits(c.cos)) << std::hexfloat << "cosf " << c.x;
  }
}

TEST(ExactMath, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Bits(exact::Sin(-0.0)), Bits(-0.0));
  EXPECT_EQ(Bits(exact::Atan(-0.0)), Bits(-0.0));
  EXPECT_EQ(exact::Cos(0.0), 1.0);
  EXPECT_TRUE(std::isnan(exact::Sin(inf)) && std::isnan(exact::Cos(-inf)) && std::isnan(exact::Sin(nan)));
  EXPECT_TRUE(std::isnan(exact::Sinf(static_cast<float>(inf))) && std::isnan(exact::Atan(nan)));
  EXPECT_EQ(exact::Atan(inf), 0x1.921fb54442d18p+0);
  EXPECT_EQ(exact::Atan(-inf), -0x1.921fb54442d18p+0);
  // Far beyond any angle of the game: still a sine, and the same on every processor.
  EXPECT_LE(std::fabs(exact::Sin(1e300)), 1.0);
  EXPECT_EQ(exact::Hypotf(3, -4), 5.0f);
  EXPECT_EQ(exact::Hypotf(3e30f, 4e30f), 5e30f);  // no overflow on the way
  EXPECT_EQ(exact::Hypotf(static_cast<float>(nan), static_cast<float>(-inf)), static_cast<float>(inf));
}

// FNV-1a over the bits of every result.
struct Digest {
  uint64_t h = 14695981039346656037ull;
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
  }
};

// The headings of bullets and shots (whole degrees), the angles of lasers (float degrees) and
// AngleTo's quotients: one digest each, which must be the same on every processor we build.
TEST(ExactMath, TheGamesArgumentsGiveTheSameBitsOnEveryProcessor) {
  Digest headings, lasers, quotients;
  for (int a = -32768; a <= 32767; ++a) {
    const double x = (a - 90) * kDegToRad;
    headings.Add(Bits(exact::Sin(x)));
    headings.Add(Bits(exact::Cos(x)));
    // Within a unit of the C library's own.
    ASSERT_LE(std::fabs(exact::Sin(x) - std::sin(x)),
              std::nextafter(std::fabs(std::sin(x)), 2.0) - std::fabs(std::sin(x)));
  }
  for (float d = -720; d <= 720; d += 0.0625f + d * 1e-7f) {
    const float x = static_cast<float>((d - 90) * kDegToRad);
    lasers.Add(Bits(exact::Sinf(x)) | uint64_t{Bits(exact::Cosf(x))} << 32);
  }
  for (int i = -300; i <= 300; ++i) {
    for (int j = -300; j <= 300; j += 7) {
      const double dx = static_cast<double>(static_cast<float>(i * 1.37f)) + 0.0001;
      const double dy = static_cast<double>(static_cast<float>(j * 0.91f)) + 0.0001;
      quotients.Add(Bits(exact::Atan(dx / dy)));
      quotients.Add(Bits(exact::Hypotf(static_cast<float>(dx), static_cast<float>(dy))));
    }
  }
  EXPECT_EQ(headings.h, 17686343698459596535u);
  EXPECT_EQ(lasers.h, 7191388479237718203u);
  EXPECT_EQ(quotients.h, 2507084866206874611u);
}

}  // namespace
