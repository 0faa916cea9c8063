# 32-bit x86 (i386) with Debian's cross compiler and the i386 library packages
# (dpkg --add-architecture i386; scripts/cross i386 installs them). An x86-64 host runs the
# programs the build starts natively; any other host goes through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE i686-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the target")
if(CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  # An emulator that starts the program as it is: without one, CMake would not run the
  # build's own programs at all.
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env)
else()
  find_program(SOSHOJIN_QEMU NAMES qemu-i386-static qemu-i386 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SOSHOJIN_QEMU})
endif()
