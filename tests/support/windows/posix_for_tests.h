// The few POSIX calls the tests use, for the test suite cross-built for Windows (included
// before every test file there). Those with no Windows counterpart fail as unsupported; the
// tests that need them are in tests/windows/excluded.txt.
#pragma once

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "sys/wait.h"

// Flags and signals with no meaning there.
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef SIGPIPE
#define SIGPIPE 13
#endif

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name) != nullptr) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}

// An empty value removes the variable.
inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

inline char* mkdtemp(char* pattern) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[1024];
    std::strncpy(name, pattern, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    if (_mktemp_s(name, std::strlen(name) + 1) != 0) return nullptr;
    if (_mkdir(name) == 0) {
      std::strcpy(pattern, name);
      return pattern;
    }
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

inline int mkfifo(const char*, int) {
  errno = ENOSYS;
  return -1;
}

// No root on Windows: the tests that give way to one never do.
inline int geteuid() { return 1000; }

inline int lstat(const char* path, struct stat* st) { return stat(path, st); }

// GoogleTest has no death by a signal on Windows: the tests that ask for one are excluded.
namespace testing {
class KilledBySignal {
 public:
  explicit KilledBySignal(int) {}
  bool operator()(int) const { return false; }
};
}  // namespace testing
