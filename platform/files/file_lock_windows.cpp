// The lock on Windows: LockFileEx on the lock file, opened without following a link planted in
// its place; closing the handle (or the process ending) drops the lock.
#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/core/wide_text_windows.h"
#include "platform/files/whole_file.h"

namespace plat {

FileLock::Result FileLock::TryTake(const std::string& lockPath, std::string* cause) {
  if (fd_ >= 0) return Result::Held;
  HANDLE file = CreateFileW(WidePath(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *cause = "the lock file '" + lockPath + "' cannot be opened: " + FileErrorCause(ErrnoOf(GetLastError()));
    return Result::Failed;
  }
  OVERLAPPED at{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD err = GetLastError();
    CloseHandle(file);
    if (err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING) return Result::Busy;
    *cause = "the lock file '" + lockPath + "' cannot be locked: " + FileErrorCause(ErrnoOf(err));
    return Result::Failed;
  }
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
  if (fd_ < 0) {
    CloseHandle(file);
    *cause = "the lock file '" + lockPath + "' cannot be held: too many open files";
    return Result::Failed;
  }
  return Result::Held;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  _close(fd_);  // closes the handle, which drops the lock
  fd_ = -1;
}

}  // namespace plat
