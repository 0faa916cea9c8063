// The lock on Linux and the other POSIX systems: flock on the lock file.
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/whole_file.h"

namespace plat {

FileLock::Result FileLock::TryTake(const std::string& lockPath, std::string* cause) {
  if (fd_ >= 0) return Result::Held;
  // O_NOFOLLOW: the lock file is the game's own, never a link planted in its place.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    *cause = "the lock file '" + lockPath + "' cannot be opened: " + FileErrorCause(errno);
    return Result::Failed;
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) {
    fd_ = fd;
    return Result::Held;
  }
  const int err = errno;
  ::close(fd);
  if (err == EWOULDBLOCK) return Result::Busy;
  *cause = "the lock file '" + lockPath + "' cannot be locked: " + FileErrorCause(err);
  return Result::Failed;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

}  // namespace plat
