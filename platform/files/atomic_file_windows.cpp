// Replacing files on Windows. The temporary file is created with CREATE_NEW, which fails on
// anything already there, a link included; it is flushed, closed and moved over the target
// with MoveFileExW, which replaces a link itself rather than the file it leads to (as rename
// does on Linux) and returns only once the move is on disk. Files carry no permission bits
// here: the read-only attribute is what refuses a replacement.
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>

#include "platform/core/wide_text_windows.h"
#include "platform/files/whole_file.h"

// windows.h names its own ReplaceFile.
#undef ReplaceFile

namespace plat {

namespace {

std::string FreshSuffix() {
  static std::mt19937_64 gen(std::random_device{}() ^
                             static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             (static_cast<uint64_t>(GetCurrentProcessId()) << 32));
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(6, 'a');
  for (char& c : s) c = kChars[gen() % (sizeof kChars - 1)];
  return s;
}

bool Failed(std::string* error, const std::string& what, const std::string& file, int err) {
  *error = "cannot " + what + " '" + file + "': " + FileErrorCause(err);
  return false;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() {
  if (!committed_) Discard();
}

void FileReplacement::Discard() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  if (!temp_.empty()) DeleteFileW(WidePath(temp_).c_str());
  temp_.clear();
}

bool FileReplacement::Begin(std::string* error) {
  Discard();
  committed_ = false;
  const DWORD attributes = GetFileAttributesW(WidePath(path_).c_str());
  targetExisted_ = attributes != INVALID_FILE_ATTRIBUTES;
  if (targetExisted_) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      *error = "cannot replace '" + path_ + "': it is a folder, not a file";
      return false;
    }
    // A read-only file stays read-only: it is not replaced behind its owner's back.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      *error = "'" + path_ + "' is read-only, so it was not replaced";
      return false;
    }
  } else if (const int err = ErrnoOf(GetLastError()); err != ENOENT) {
    return Failed(error, "replace", path_, err);
  }
  int err = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = path_ + ".new-" + FreshSuffix();
    HANDLE file = CreateFileW(WidePath(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
      if (fd_ < 0) {
        CloseHandle(file);
        DeleteFileW(WidePath(candidate).c_str());
        return Failed(error, "create the temporary file", candidate, EMFILE);
      }
      temp_ = candidate;
      break;
    }
    err = ErrnoOf(GetLastError());
    if (err != EEXIST) return Failed(error, "create the temporary file", candidate, err);
  }
  if (fd_ < 0) return Failed(error, "create a temporary file beside", path_, err);
  return true;
}

bool FileReplacement::Write(const std::string& bytes, std::string* error) {
  if (fd_ < 0) {
    *error = "cannot write '" + path_ + "': no temporary file is open";
    return false;
  }
  HANDLE file = HandleOf(fd_);
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD n = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &n, nullptr) || n == 0) {
      const int err = n == 0 && GetLastError() == ERROR_SUCCESS ? ENOSPC : ErrnoOf(GetLastError());
      const std::string temp = temp_;
      Discard();
      return Failed(error, "write the temporary file", temp, err);
    }
    done += n;
  }
  // The content must be on disk before the name points at it.
  if (!FlushFileBuffers(file)) {
    const int err = ErrnoOf(GetLastError());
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
  if (_close(fd) != 0) {
    const int err = errno;
    const std::string temp = temp_;
    Discard();
    return Failed(error, "write the temporary file", temp, err);
  }
  const std::wstring from = WidePath(temp_), to = WidePath(path_);
  // Another program reading the target (a virus scanner, an editor) can hold it for a moment.
  DWORD cause = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      cause = ERROR_SUCCESS;
      break;
    }
    cause = GetLastError();
    if (cause != ERROR_ACCESS_DENIED && cause != ERROR_SHARING_VIOLATION) break;
    Sleep(20);
  }
  if (cause != ERROR_SUCCESS) {
    Discard();
    return Failed(error, "replace", path_, ErrnoOf(cause));
  }
  committed_ = true;
  temp_.clear();
  return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string* error) {
  FileReplacement r(path);
  return r.Begin(error) && r.Write(bytes, error) && r.Commit(error);
}

}  // namespace plat
