// Loading BMP pictures into surfaces, and the failures a damaged or missing file gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace {

using plat::Rgb;

// The low byte goes first, as BMP requires: 300 becomes 44, 1.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(v & 255);
  b.push_back(v >> 8);
}
// Negative numbers arrive converted to unsigned, so a height of -5 is written as 251, 255, 255,
// 255.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 255);
}

// A BMP file of w x h with pixel (x, y) = colour(x, y); 8-bit files use a palette of colour(i, 0).
template <typename F>
std::vector<uint8_t> MakeBmp(int w, int h, int bits, bool topDown, F colour) {
  // Rounds a row up to a multiple of four bytes: 7 pixels take 21 bytes at 24 bits, stored as 24,
  // and 7 bytes at 8 bits, stored as 8.
  const int stride = (w * bits / 8 + 3) & ~3;
  const int paletteSize = bits == 8 ? 256 * 4 : 0;
  // The pixels follow the 54 header bytes and the palette, so they start at 54 or, with 256
  // entries of four bytes, at 1078.
  const uint32_t offset = 54 + paletteSize;
  std::vector<uint8_t> b = {'B', 'M'};
  Put32(b, offset + stride * h);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  // A negative height is how the format marks rows stored from the top down.
  Put32(b, static_cast<uint32_t>(topDown ? -h : h));
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(bits));
  // Compression, image size, two resolutions and two colour counts. Zero means uncompressed and,
  // for 8 bits, a full palette of 256. These 24 bytes complete the 54.
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      const plat::Color c = colour(i, 0);
      b.insert(b.end(), {static_cast<uint8_t>(plat::BlueOf(c)), static_cast<uint8_t>(plat::GreenOf(c)),
                         static_cast<uint8_t>(plat::RedOf(c)), 0});
    }
  }
  for (int row = 0; row < h; ++row) {
    // In a bottom-up file the first row written is the picture's last, y = h - 1.
    const int y = topDown ? row : h - 1 - row;
    std::vector<uint8_t> line;
    for (int x = 0; x < w; ++x) {
      if (bits == 8) {
        // The loading test repeats this formula to find the expected colour, so the two must
        // change together. Pixel (6, 4) gets index 42 + 52 = 94.
        line.push_back(static_cast<uint8_t>((x * 7 + y * 13) & 255));  // palette index
      } else {
        const plat::Color c = colour(x, y);
        line.insert(line.end(), {static_cast<uint8_t>(plat::BlueOf(c)), static_cast<uint8_t>(plat::GreenOf(c)),
                                 static_cast<uint8_t>(plat::RedOf(c))});
      }
    }
    line.resize(stride, 0);
    b.insert(b.end(), line.begin(), line.end());
  }
  return b;
}

class BitmapTest : public ::testing::Test {
 protected:
  // The temporary stream is closed when its statement ends, so the file is complete before the
  // path is returned.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() / ("soshojin_bmp_" + std::to_string(getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// Red and blue follow x and green follows y, so a flipped row order or swapped channels show up as
// wrong colours.
plat::Color Colour24(int x, int y) { return Rgb(x * 9, y * 17, 255 - x); }
// The unused second parameter gives it the same type as Colour24, so one expression can choose
// between them. Index 100 gives (100, 155, 44), since 300 & 255 is 44.
plat::Color Palette(int i, int) { return Rgb(i, 255 - i, (i * 3) & 255); }

TEST_F(BitmapTest, LoadsEveryLayoutAtTheTopLeft) {
  // Odd widths give padded rows; the surface is larger than the picture.
  struct Case {
    int bits;
    bool topDown;
  } cases[] = {{24, false}, {24, true}, {8, false}, {8, true}};
  for (const Case& c : cases) {
    const int w = 7, h = 5;
    const std::string path = Write("p.bmp", MakeBmp(w, h, c.bits, c.topDown, c.bits == 8 ? Palette : Colour24));
    plat::Surface s;
    s.SetSize(12, 9);
    s.Fill(Rgb(1, 1, 1));
    std::string error;
    ASSERT_TRUE(plat::LoadBitmap(s, path, &error)) << error;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const plat::Color expected = c.bits == 8 ? Palette((x * 7 + y * 13) & 255, 0) : Colour24(x, y);
        ASSERT_EQ(s.Get(x, y), expected) << c.bits << " bits, top-down " << c.topDown << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(s.width, 12) << "the surface keeps its size";
  }
}

TEST_F(BitmapTest, PictureLargerThanTheSurfaceIsCut) {
  const std::string path = Write("big.bmp", MakeBmp(30, 20, 24, false, Colour24));
  plat::Surface s;
  s.SetSize(10, 10);
  std::string error;
  ASSERT_TRUE(plat::LoadBitmap(s, path, &error)) << error;
  // The file is stored bottom up, so the rows that must be kept come last in it. Taking the first
  // ten stored rows would show the picture's lower half here.
  EXPECT_EQ(s.Get(7, 7), Colour24(7, 7));
  EXPECT_EQ(s.pixels.size(), 100u);
}

TEST_F(BitmapTest, BadFilesNameTheFileAndTheCause) {
  std::vector<uint8_t> good = MakeBmp(8, 8, 24, false, Colour24);
  // The whole file has 54 + 8 * 24 = 246 bytes. Cutting 40 leaves the headers intact and the
  // pixels incomplete.
  std::vector<uint8_t> cut(good.begin(), good.end() - 40);
  std::vector<uint8_t> notBmp(good);
  notBmp[0] = 'X';
  std::vector<uint8_t> sixteen(good);
  // Byte 28 is the low byte of the bits per pixel, and byte 30 below that of the compression,
  // where 1 stands for run-length coding. Each copy differs from the good file in one byte only.
  sixteen[28] = 16;
  std::vector<uint8_t> rle(good);
  rle[30] = 1;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* cause;
  } cases[] = {
      {"cut.bmp", cut, "cut short"},  {"text.bmp", notBmp, "not a BMP"}, {"16bit.bmp", sixteen, "16 bits"},
      {"rle.bmp", rle, "compressed"}, {"empty.bmp", {}, "not a BMP"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    plat::Surface s;
    s.SetSize(10, 10);
    std::string error;
    EXPECT_FALSE(plat::LoadBitmap(s, path, &error)) << c.name;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
  }
  std::string error;
  plat::Surface s;
  s.SetSize(10, 10);
  EXPECT_FALSE(plat::LoadBitmap(s, (dir_ / "missing.bmp").string(), &error));
  EXPECT_NE(error.find("missing.bmp"), std::string::npos) << error;
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST_F(BitmapTest, PngHasTheAskedSize) {
  plat::Surface s;
  // Larger than the picture asked for, so a writer that used the surface's own size would fail the
  // checks below.
  s.SetSize(302, 402);
  const std::string path = (dir_ / "frame.png").string();
  std::string error;
  ASSERT_TRUE(plat::WritePng(s, 300, 400, path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 300);  // IHDR width
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 400);  // IHDR height
  // The folders above the file do not exist, so it cannot be created, and the message must still
  // name it.
  EXPECT_FALSE(plat::WritePng(s, 300, 400, (dir_ / "no" / "such" / "x.png").string(), &error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

}  // namespace
