/*
 * Waits for a lock by calling TryTake every 10 ms until it answers something other than Busy or
 * the time is up.
 */
#include "platform/files/file_lock.h"

#include <chrono>
#include <thread>

namespace plat {

FileLock::Result FileLock::Take(const std::string& lockPath, double seconds, std::string* cause) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    const Result r = TryTake(lockPath, cause);
    if (r != Result::Busy) return r;
    // Tested after the try, so 0 seconds still gives one attempt.
    if (std::chrono::steady_clock::now() >= until) {
      *cause = "another program has held the lock file '" + lockPath + "' for " + std::to_string(int(seconds)) + " s";
      return Result::Busy;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace plat
