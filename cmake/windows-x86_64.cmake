# Cross-building the game for 64-bit Windows with Debian's mingw-w64 compilers (POSIX threads).
# The libraries come from scripts/windows-deps: pass its folder as SOSHOJIN_WINDOWS_DEPS.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x86_64.cmake \
#         -DSOSHOJIN_WINDOWS_DEPS=/var/cache/soshojin/windows-deps/...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT SOSHOJIN_WINDOWS_DEPS)
  set(SOSHOJIN_WINDOWS_DEPS $ENV{SOSHOJIN_WINDOWS_DEPS})
endif()
if(NOT SOSHOJIN_WINDOWS_DEPS OR NOT EXISTS ${SOSHOJIN_WINDOWS_DEPS}/lib/pkgconfig)
  message(FATAL_ERROR "The Windows build needs the libraries of scripts/windows-deps: "
                      "pass their folder as -DSOSHOJIN_WINDOWS_DEPS=...")
endif()
# Try-compiles see the same folder.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SOSHOJIN_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${SOSHOJIN_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads only the cross-built libraries' files, never the Linux ones.
set(ENV{PKG_CONFIG_LIBDIR} ${SOSHOJIN_WINDOWS_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Tests, test discovery and the build's own generators run through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run ${SOSHOJIN_WINDOWS_DEPS}/bin)

# What Windows lacks (docs/PORTS.md): no FluidSynth (the songs play from music/), no fontconfig
# (the glyphs come from fonts/), no Xlib. Both folders come from a native build.
set(SOSHOJIN_FLUIDSYNTH OFF CACHE BOOL "")
set(SOSHOJIN_FONTCONFIG OFF CACHE BOOL "")
set(SOSHOJIN_X11 OFF CACHE BOOL "")
