// On Windows the folders come from the environment the system sets for every user (APPDATA,
// LOCALAPPDATA), read as wide text, and the program's own folder from the loader.
#include "platform/core/user_folders.h"

#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cerrno>
#include <cstdlib>

#include "platform/core/wide_text_windows.h"

namespace plat {

namespace {

std::string Variable(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? GamePath(value) : std::string();
}

std::string CurrentFolder() {
  std::wstring here(MAX_PATH, L'\0');
  DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(here.size()), here.data());
  if (n >= here.size()) {
    here.resize(n);
    n = GetCurrentDirectoryW(static_cast<DWORD>(here.size()), here.data());
  }
  if (n == 0 || n >= here.size()) return ".";
  here.resize(n);
  return GamePath(here);
}

}  // namespace

std::string UserDataFolder() {
  const std::string appData = Variable(L"APPDATA");
  return appData.empty() ? CurrentFolder() : appData + "/soshojin";
}

std::string UserConfigFolder() {
  const std::string appData = Variable(L"APPDATA");
  return appData.empty() ? ".config/soshojin" : appData + "/soshojin";
}

std::string UserCacheFolder() {
  const std::string localAppData = Variable(L"LOCALAPPDATA");
  return localAppData.empty() ? "" : localAppData + "/soshojin";
}

std::string UserPicturesFolder() {
  wchar_t path[MAX_PATH];
  if (SHGetFolderPathW(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK) return GamePath(path);
  const std::string profile = Variable(L"USERPROFILE");
  return (profile.empty() ? CurrentFolder() : profile) + "/Pictures";
}

// Only the read-only attribute refuses here; the folder's access list shows at the first write.
int FolderAccessError(const std::string& folder) { return _waccess(WidePath(folder).c_str(), 2) == 0 ? 0 : errno; }

std::string ProgramFolder() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) return ".";
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    exe.resize(exe.size() * 2);
  }
  const std::string path = GamePath(exe);
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace plat
