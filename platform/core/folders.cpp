// The folder of the game's data, and the working folder that holds the best scores.
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/backend.h"
#include "platform/core/user_folders.h"
#include "platform/paths.h"

namespace plat {

namespace {

// An empty string means no folder is chosen yet; DataDir and WorkDir then fill in the default on
// first use.
std::string& DataDirValue() {
  static std::string dir;
  return dir;
}
std::string& WorkDirValue() {
  static std::string dir;
  return dir;
}

}  // namespace

std::string BinaryFolder() { return ProgramFolder(); }

std::string DefaultWorkDir() { return UserDataFolder(); }

// Goes through WorkDir(), so a folder not chosen yet becomes the default here. The text in why is
// written only on failure, and why must not be null.
bool PrepareWorkDir(std::string* why) {
  const std::string& dir = WorkDir();
  std::error_code ec;
  // A folder that already exists is no error here, so this can run at every start.
  std::filesystem::create_directories(FsPath(dir), ec);
  if (ec) {
    *why = "cannot create the folder: " + ec.message();
    return false;
  }
  if (!std::filesystem::is_directory(FsPath(dir), ec)) {
    *why = "it is not a folder";
    return false;
  }
  if (const int err = FolderAccessError(dir); err != 0) {
    *why = std::string("the folder is not writable: ") + std::strerror(err);
    return false;
  }
  return true;
}

// DataDir and WorkDir return references to these same strings, so references taken earlier show
// the new folders.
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
