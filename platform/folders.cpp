// The folder of pictures and stages (beside the binary) and the working folder.
#include <filesystem>
#include <system_error>

#include "platform/backend.h"

namespace plat {

namespace {

// Built on first use, so it can be called during static initialisation too. Empty means no folder
// has been set yet.
std::string& DataDirValue() {
  static std::string dir;
  return dir;
}
std::string& WorkDirValue() {
  static std::string dir;
  return dir;
}

// Follows the link to the running binary and drops the file name; if the link cannot be read, "."
// stands in.
std::string BinaryFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string CurrentFolder() {
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : here.string();
}

}  // namespace

void ChooseFolders(const Config& config) {
  DataDirValue() = config.dataDir.empty() ? BinaryFolder() : config.dataDir;
  WorkDirValue() = config.workDir.empty() ? CurrentFolder() : config.workDir;
}

// Fills in the default when ChooseFolders has not run. The reference is to the stored string, so a
// later ChooseFolders changes what it shows.
const std::string& DataDir() {
  if (DataDirValue().empty()) DataDirValue() = BinaryFolder();
  return DataDirValue();
}

const std::string& WorkDir() {
  if (WorkDirValue().empty()) WorkDirValue() = CurrentFolder();
  return WorkDirValue();
}

}  // namespace plat
