// Paths are UTF-8 text throughout the game. std::filesystem reads narrow strings in the
// system's character set, which on Windows is not UTF-8: every path goes into and out of
// std::filesystem through these two.
#pragma once

#include <filesystem>
#include <string>

namespace plat {

inline std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace plat
