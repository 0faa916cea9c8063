// Shared pieces of the data file tests: a scratch folder that the platform uses as its
// data and working folder, and small file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace datatest {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A 24-bit bottom-up BMP whose pixel (x, y) has the colour f(x, y) (red + 256 green + 65536 blue).
template <typename F>
std::string MakeBmp(int w, int h, F f) {
  const uint32_t row = static_cast<uint32_t>((w * 3 + 3) & ~3);
  const uint32_t size = 54 + row * static_cast<uint32_t>(h);
  std::string b(size, '\0');
  auto put32 = [&](size_t o, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[o + k] = static_cast<char>(v >> (8 * k));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w));
  put32(22, static_cast<uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = f(x, y);
      size_t o = 54 + static_cast<size_t>(h - 1 - y) * row + static_cast<size_t>(x) * 3;
      b[o] = static_cast<char>(c >> 16);
      b[o + 1] = static_cast<char>(c >> 8);
      b[o + 2] = static_cast<char>(c);
    }
  }
  return b;
}

// A fresh folder used as the platform's data and working folder for one test.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = fs::temp_directory_path() / ("soshojin_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    plat::Config config;
    config.headless = true;
    config.mute = true;
    config.seedGiven = true;
    config.seed = 12345;
    config.dataDir = dir_.string();
    config.workDir = dir_.string();
    config.mciLogFile = (dir_ / "mci.log").string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    initialised_ = true;
  }
  void TearDown() override {
    if (initialised_) plat::Shutdown();
    fs::remove_all(dir_);
  }
  fs::path Path(const std::string& relative) const { return dir_ / relative; }

  fs::path dir_;
  bool initialised_ = false;
};

}  // namespace datatest
