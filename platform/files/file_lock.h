// An advisory lock on a small file of its own beside the file it guards, so that two games
// in one folder take turns at one step (the best-score table's re-read and rename). Only
// programs that ask for it are kept out; the lock goes with the process, never left behind.
#pragma once

#include <string>

namespace plat {

class FileLock {
 public:
  enum class Result { Held, Busy, Failed };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // One try, never waiting: Held, Busy (another program holds it) or Failed (no lock can be
  // had here, *cause says why).
  Result TryTake(const std::string& lockPath, std::string* cause);
  // Tries until it is held or `seconds` have passed.
  Result Take(const std::string& lockPath, double seconds, std::string* cause);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace plat
