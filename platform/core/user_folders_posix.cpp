/*
 * Names the player's folders from environment variables read afresh at each call: the XDG variable
 * first, then HOME, then a fallback where there is one. The functions only form path text and
 * create nothing; whether files can be made in a folder is a separate question, put to
 * FolderAccessError.
 */
#include "platform/core/user_folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace plat {

std::string UserDataFolder() {
  // The XDG rule: a relative XDG_DATA_HOME is ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/soshojin";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/soshojin";
  // With an error_code a current folder that has been deleted gives "." instead of an exception.
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : here.string();
}

std::string UserConfigFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/soshojin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/soshojin";
  return ".config/soshojin";
}

std::string UserCacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/soshojin";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/soshojin";
  return "";
}

std::string UserPicturesFolder() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures != nullptr && pictures[0] == '/') return pictures;
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/Pictures";
}

// Making a file in a folder takes both write and search permission, so the two are asked together.
int FolderAccessError(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno; }

std::string ProgramFolder() {
  std::error_code ec;
  // On Linux this link leads to the running program's file.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace plat
