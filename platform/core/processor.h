// Processor extensions, one way for the whole game: every routine has a portable version,
// always built and used everywhere; a faster version for an extension lives in a file of its
// own named after it (blit_avx2.cpp, ...), which only that file's flags compile for the
// extension, and is called only where the processor has it, as decided here once. A build
// with SOSHOJIN_PORTABLE uses only the portable versions; the test command checks that it
// draws the same frames.
#pragma once

// SSE2 is part of every x86 target the game builds for (x86-64, and 32-bit x86, which the
// build compiles with -msse2), so its versions are chosen when compiling.
#if defined(__SSE2__) && !defined(SOSHOJIN_PORTABLE)
#define SOSHOJIN_SSE2 1
#else
#define SOSHOJIN_SSE2 0
#endif

namespace plat {

// Whether the processor has AVX2 and this build has the AVX2 versions (SOSHOJIN_AVX2: x86
// targets, unless portable); asked once, the answer kept.
inline bool HasAvx2() {
#if defined(SOSHOJIN_AVX2)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

}  // namespace plat
