// The folder of the game's data, and the working folder that holds the best scores.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/backend.h"

namespace plat {

namespace {

std::string& DataDirValue() {
  static std::string dir;
  return dir;
}
std::string& WorkDirValue() {
  static std::string dir;
  return dir;
}

}  // namespace

std::string BinaryFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string DefaultWorkDir() {
  // The XDG rule: a relative XDG_DATA_HOME is ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/soshojin";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/soshojin";
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : here.string();
}

bool PrepareWorkDir(std::string* why) {
  const std::string& dir = WorkDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *why = "cannot create the folder: " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    *why = "it is not a folder";
    return false;
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    *why = std::string("the folder is not writable: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void ChooseFolders(const Config& config) {
  DataDirValue() = config.dataDir.empty() ? BinaryFolder() : config.dataDir;
  WorkDirValue() = config.workDir.empty() ? DefaultWorkDir() : config.workDir;
}

const std::string& DataDir() {
  if (DataDirValue().empty()) DataDirValue() = BinaryFolder();
  return DataDirValue();
}

const std::string& WorkDir() {
  if (WorkDirValue().empty()) WorkDirValue() = DefaultWorkDir();
  return WorkDirValue();
}

}  // namespace plat
