// Reading whole files on Windows: the same rules as on Linux, through the wide-character calls.
#include "platform/files/whole_file.h"

#include <windows.h>

#include "platform/core/wide_text_windows.h"

namespace plat {

namespace {

bool IsLink(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::string TooLarge() { return "it is larger than " + std::to_string(kLargestReadFile >> 20) + " MB"; }

template <typename Buffer>
bool ReadInto(const std::string& path, Buffer* out, std::string* cause, bool* missing) {
  out->clear();
  if (missing) *missing = false;
  const std::wstring wide = WidePath(path);
  // Backup semantics let a folder open too, so that it is named as one; the type is checked on
  // the open handle, so nothing can be swapped in between the check and the read.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const int err = ErrnoOf(GetLastError());
    if (err == ENOENT && IsLink(wide)) {
      *cause = "it is a symbolic link to a missing file";
    } else {
      *cause = FileErrorCause(err);
      if (missing) *missing = err == ENOENT;
    }
    return false;
  }
  bool ok = true;
  BY_HANDLE_FILE_INFORMATION info{};
  const DWORD type = GetFileType(file);
  if (type == FILE_TYPE_PIPE) {
    *cause = "it is a named pipe, not a regular file";
    ok = false;
  } else if (type == FILE_TYPE_CHAR) {
    *cause = "it is a device, not a regular file";
    ok = false;
  } else if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)) {
    *cause = "it is not a regular file";
    ok = false;
  } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    *cause = "it is a folder, not a file";
    ok = false;
  } else if (((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow) > kLargestReadFile) {
    *cause = TooLarge();
    ok = false;
  }
  if (ok) {
    out->reserve(info.nFileSizeLow);
    char chunk[65536];
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(file, chunk, sizeof chunk, &n, nullptr)) {
        *cause = "read error: " + FileErrorCause(ErrnoOf(GetLastError()));
        ok = false;
        break;
      }
      if (n == 0) break;
      // The file may grow while it is read: the limit holds for what is read, too.
      if (out->size() + n > kLargestReadFile) {
        *cause = TooLarge();
        ok = false;
        break;
      }
      out->insert(out->end(), chunk, chunk + n);
    }
  }
  CloseHandle(file);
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
  if (GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  return ErrnoOf(GetLastError()) != ENOENT;
}

}  // namespace plat
