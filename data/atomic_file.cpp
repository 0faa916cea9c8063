/*
 * Writes and syncs the bytes to a temporary file, closes it and renames it over the target; each
 * failure after the open removes that file before reporting.
 */
#include "data/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string* error) {
  const std::string temp = path + ".new";
  auto fail = [&](const char* what) {
    *error = "cannot " + std::string(what) + " '" + path + "': " + std::strerror(errno);
    return false;
  };
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail("write");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // close and unlink may change errno, which fail reads for its message.
      int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      return fail("write");
    }
    // write may take only part of the bytes; the next turn goes on from here.
    done += static_cast<size_t>(n);
  }
  // The new content must be on disk before the name points at it.
  bool synced = ::fsync(fd) == 0;
  int saved = errno;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    // The first failure is the one reported: the errno of close counts only when fsync succeeded.
    if (synced) saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("write");
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("replace");
  }
  return true;
}
