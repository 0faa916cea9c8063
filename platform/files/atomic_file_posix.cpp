// Replacing files on Linux and the other POSIX systems.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/files/whole_file.h"

namespace plat {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Six letters and digits that no other save of this or another program is likely to pick;
// the exclusive creation below settles the rare collision.
std::string FreshSuffix() {
  static std::mt19937_64 gen(std::random_device{}() ^
                             static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             (static_cast<uint64_t>(::getpid()) << 32));
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(6, 'a');
  for (char& c : s) c = kChars[gen() % (sizeof kChars - 1)];
  return s;
}

bool Failed(std::string* error, const std::string& what, const std::string& file, int err) {
  *error = "cannot " + what + " '" + file + "': " + FileErrorCause(err);
  return false;
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() {
  if (!committed_) Discard();
}

void FileReplacement::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool FileReplacement::Begin(std::string* error) {
  Discard();
  committed_ = false;
  mode_t mode = 0666;
  struct stat st {};
  targetExisted_ = ::stat(path_.c_str(), &st) == 0;
  if (targetExisted_) {
    if (S_ISDIR(st.st_mode)) {
      *error = "cannot replace '" + path_ + "': it is a folder, not a file";
      return false;
    }
    // A read-only file stays read-only: it is not replaced behind its owner's back.
    if ((st.st_mode & S_IWUSR) == 0 || ::access(path_.c_str(), W_OK) != 0) {
      *error = "'" + path_ + "' is read-only, so it was not replaced";
      return false;
    }
    mode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Failed(error, "replace", path_, errno);
  }
  // A fresh name each time: O_EXCL fails on anything already there, a symbolic link included.
  int err = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = path_ + ".new-" + FreshSuffix();
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = candidate;
      break;
    }
    err = errno;
    if (err != EEXIST) return Failed(error, "create the temporary file", candidate, err);
  }
  if (fd_ < 0) return Failed(error, "create a temporary file beside", path_, err);
  // The permission bits of the file replaced, or the usual ones (less the umask) for a new one.
  if (!targetExisted_) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) {
    err = errno;
    const std::string temp = temp_;
    Discard();
    return Failed(error, "set the permissions of", temp, err);
  }
  return true;
}

bool FileReplacement::Write(const std::string& bytes, std::string* error) {
  if (fd_ < 0) {
    *error = "cannot write '" + path_ + "': no temporary file is open";
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      const std::string temp = temp_;
      Discard();
      return Failed(error, "write the temporary file", temp, err);
    }
    done += static_cast<size_t>(n);
  }
  // The content must be on disk before the name points at it.
  if (::fsync(fd_) != 0) {
    const int err = errno;
    const std::string temp = temp_;
    Discard();
    return Failed(error, "write the temporary file", temp, err);
  }
  return true;
}

bool FileReplacement::Commit(std::string* error) {
  if (fd_ < 0) {
    *error = "cannot replace '" + path_ + "': no temporary file is ready";
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int err = errno;
    const std::string temp = temp_;
    Discard();
    return Failed(error, "write the temporary file", temp, err);
  }
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    Discard();
    return Failed(error, "replace", path_, err);
  }
  committed_ = true;
  temp_.clear();
  // The rename itself must reach the disk too. Some file systems cannot sync a folder;
  // the new content is in place either way.
  const int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
#ifdef __EMSCRIPTEN__
  // In the browser the saves live in IndexedDB: each replacement is written out at once, so a
  // reload or a closed tab loses nothing (the page's hook).
  EM_ASM({
    if (Module.soshojinSaved) Module.soshojinSaved();
  });
#endif
  return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error) {
  FileReplacement r(path);
  return r.Begin(error) && r.Write(bytes, error) && r.Commit(error);
}

}  // namespace plat
