#include "platform/overlay/screenshot.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace plat {

std::string ScreenshotFolder() {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures != nullptr && pictures[0] == '/') return std::string(pictures) + "/soshojin";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/Pictures/soshojin";
}

bool SaveScreenshot(const Surface& picture, std::string* file, std::string* error) {
  return SaveScreenshotIn(ScreenshotFolder(), picture, file, error);
}

bool SaveScreenshotIn(const std::string& folder, const Surface& picture, std::string* file, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    *error = "cannot make the folder '" + folder + "': " + (ec ? ec.message() : "it is not a folder");
    return false;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = folder + "/soshojin-" + stamp + ".png";
  for (int n = 2; fs::exists(name, ec); ++n) name = folder + "/soshojin-" + stamp + "-" + std::to_string(n) + ".png";
  if (!WritePng(picture, kScreenWidth, kScreenHeight, name, error)) return false;
  *file = name;
  return true;
}

}  // namespace plat
