/*
 * Accepts a folder as game data only when it holds both a bmp and a stgdata folder. A folder
 * already named by the caller is checked and never swapped for another; otherwise the first
 * candidate that qualifies is written back into the caller's string.
 */
#include "app/data_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/platform.h"

#ifndef SOSHOJIN_DATA_FROM_BINARY
#define SOSHOJIN_DATA_FROM_BINARY "../share/soshojin"
#endif

namespace {

bool HoldsGameData(const std::filesystem::path& dir) {
  std::error_code ec;
  // With an error_code, a missing or unreachable folder simply counts as false instead of
  // throwing.
  return std::filesystem::is_directory(dir / "bmp", ec) && std::filesystem::is_directory(dir / "stgdata", ec);
}

}  // namespace

bool FindDataFolder(std::string& dataDir, std::string* error) {
  if (!dataDir.empty()) {
    if (HoldsGameData(plat::FsPath(dataDir))) return true;
    *error = "no game data (bmp, stgdata) in '" + dataDir + "', the folder given by --datadir";
    return false;
  }
  const std::filesystem::path binary = plat::FsPath(plat::BinaryFolder());
  const std::filesystem::path installed = (binary / SOSHOJIN_DATA_FROM_BINARY).lexically_normal();
  for (const std::filesystem::path& dir : {installed, binary}) {
    if (HoldsGameData(dir)) {
      dataDir = plat::PathText(dir);
      return true;
    }
  }
  *error = "no game data (bmp, stgdata) in '" + plat::PathText(installed) + "' or '" + plat::PathText(binary) +
           "'; name its folder with --datadir DIR";
  return false;
}
