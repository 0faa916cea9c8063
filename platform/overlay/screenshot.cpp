/*
 * Builds a dated file name in the pictures folder and writes the picture there. Failures come back
 * as false with a text in error, and file is set only on success.
 */
#include "platform/overlay/screenshot.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/user_folders.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace plat {

std::string ScreenshotFolder() { return UserPicturesFolder() + "/soshojin"; }

bool SaveScreenshot(const Surface& picture, std::string* file, std::string* error) {
  return SaveScreenshotIn(ScreenshotFolder(), picture, file, error);
}

bool SaveScreenshotIn(const std::string& folder, const Surface& picture, std::string* file, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(FsPath(folder), ec);
  // The result of create_directories is not used, since it is also false when the folder already
  // exists; ec and the second look decide.
  if (ec || !fs::is_directory(FsPath(folder), ec)) {
    *error = "cannot make the folder '" + folder + "': " + (ec ? ec.message() : "it is not a folder");
    return false;
  }
  const std::time_t now = std::time(nullptr);
  // std::localtime is the portable call (Windows has no localtime_r); only the game's own
  // thread takes screenshots.
  std::tm local{};
  if (const std::tm* t = std::localtime(&now)) local = *t;
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = folder + "/soshojin-" + stamp + ".png";
  // A second picture within the same second gets -2. A failed lookup counts as not existing, so
  // the loop ends and WritePng has the last word.
  for (int n = 2; fs::exists(FsPath(name), ec); ++n)
    name = folder + "/soshojin-" + stamp + "-" + std::to_string(n) + ".png";
  if (!WritePng(picture, kScreenWidth, kScreenHeight, name, error)) return false;
  *file = name;
  return true;
}

}  // namespace plat
