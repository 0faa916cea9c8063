// Reading whole files on Linux and the other POSIX systems.
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  return "it is not a regular file";
}

template <typename Buffer>
bool ReadInto(const std::string& path, Buffer* out, std::string* cause, bool* missing) {
  out->clear();
  if (missing) *missing = false;
  // O_NONBLOCK: opening a named pipe must not wait for a writer; the type is checked on the
  // open descriptor, so nothing can be swapped in between the check and the read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    struct stat link {};
    if (err == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      *cause = "it is a symbolic link to a missing file";
    } else {
      *cause = FileErrorCause(err);
      if (missing) *missing = err == ENOENT;
    }
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    *cause = FileErrorCause(errno);
  } else if (!S_ISREG(st.st_mode)) {
    *cause = KindOf(st.st_mode);
    ok = false;
  } else if (static_cast<unsigned long long>(st.st_size) > kLargestReadFile) {
    *cause = "it is larger than " + std::to_string(kLargestReadFile >> 20) + " MB";
    ok = false;
  }
  if (ok) {
    out->reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        *cause = "read error: " + FileErrorCause(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      // The file may grow while it is read: the limit holds for what is read, too.
      if (out->size() + static_cast<size_t>(n) > kLargestReadFile) {
        *cause = "it is larger than " + std::to_string(kLargestReadFile >> 20) + " MB";
        ok = false;
        break;
      }
      out->insert(out->end(), chunk, chunk + n);
    }
  }
  ::close(fd);
  if (!ok) out->clear();
  return ok;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* cause, bool* missing) {
  return ReadInto(path, bytes, cause, missing);
}

bool ReadWholeFile(const std::string& path, std::string* text, std::string* cause, bool* missing) {
  return ReadInto(path, text, cause, missing);
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace plat
