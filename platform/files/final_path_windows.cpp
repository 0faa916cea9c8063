// On Windows the final path is the one of the opened handle: links and junctions resolved by
// the system itself, the names in the case they have on the disk.
#include "platform/files/final_path.h"

#include <windows.h>

#include "platform/core/wide_text_windows.h"

namespace plat {

bool FinalPath(const std::string& path, std::string* final) {
  HANDLE file = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::wstring name(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
  if (n >= name.size()) {
    name.resize(n + 1);
    n = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(file);
  if (n == 0 || n >= name.size()) return false;
  name.resize(n);
  *final = GamePath(name);
  return true;
}

}  // namespace plat
