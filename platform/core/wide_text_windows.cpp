/*
 * Converts text and paths between UTF-8 and UTF-16 and maps Windows error codes to errno values.
 * WidePath and GamePath build on the two text conversions and change the separators while the text
 * is wide.
 */
#include "platform/core/wide_text_windows.h"

#include <windows.h>

#include <cerrno>

namespace plat {

std::wstring WideText(const std::string& utf8) {
  // The Windows call fails on a length of 0, so empty text is answered here.
  if (utf8.empty()) return {};
  // The first call only measures. With the length given, no ending null is counted.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Utf8Text(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string Utf8Text(const wchar_t* wide) { return wide ? Utf8Text(std::wstring(wide)) : std::string(); }

std::wstring WidePath(const std::string& utf8) {
  std::wstring w = WideText(utf8);
  for (wchar_t& c : w) {
    if (c == L'/') c = L'\\';
  }
  const bool absolute = w.size() >= 3 && w[1] == L':' && w[2] == L'\\';
  // MAX_PATH is 260 and counts the ending null, so 259 characters still fit and 260 do not. Behind
  // the prefix Windows no longer accepts '/', so the slashes must be changed before this.
  if (absolute && w.size() >= MAX_PATH) w = L"\\\\?\\" + w;
  return w;
}

std::string GamePath(const std::wstring& wide) {
  std::wstring w = wide;
  // The longer prefix is tested first because it also begins with the shorter one:
  // \\?\UNC\server\share becomes \\server\share, and below //server/share.
  if (w.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    w = L"\\\\" + w.substr(8);
  } else if (w.rfind(L"\\\\?\\", 0) == 0) {
    w = w.substr(4);
  }
  for (wchar_t& c : w) {
    if (c == L'\\') c = L'/';
  }
  return Utf8Text(w);
}

int ErrnoOf(unsigned long windowsError) {
  switch (windowsError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
  }
}

}  // namespace plat
