// picgen: writes every picture of the game as a 24-bit BMP, or a contact
// sheet PNG for reviewing them.
//
//   picgen [--assets DIR] OUT_DIR
//   picgen [--assets DIR] --contact-sheet FILE.png
//   picgen [--assets DIR] --icons ICON_DIR WINDOW_ICON.bmp
//        the desktop icons as ICON_DIR/hicolor/NxN/apps/soshojin.png, and the window's icon
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "contact_sheet.h"
#include "icon.h"
#include "pictures.h"

#ifndef PICGEN_ASSETS_DIR
// Fallback when the build defines no folder. It is a relative path, so it is resolved against the
// working directory; --assets overrides it.
#define PICGEN_ASSETS_DIR "assets/pictures"
#endif

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: picgen [--assets DIR] OUT_DIR\n"
               "       picgen [--assets DIR] --contact-sheet FILE.png\n"
               "       picgen [--assets DIR] --icons ICON_DIR WINDOW_ICON.bmp\n");
  // Status 2 marks a bad command line; main returns 1 when a run fails.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = PICGEN_ASSETS_DIR, out_dir, sheet, icon_dir, window_icon;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option without its value fails these tests and ends in Usage(), because its leading '-'
    // also bars it from being taken as OUT_DIR.
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg == "--contact-sheet" && i + 1 < argc) {
      sheet = argv[++i];
    } else if (arg == "--icons" && i + 2 < argc) {
      icon_dir = argv[++i];
      window_icon = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && out_dir.empty()) {
      out_dir = arg;
    } else {
      return Usage();
    }
  }
  // Exactly one of the three modes must be chosen; none, or two together, is a usage error.
  if (int(!out_dir.empty()) + int(!sheet.empty()) + int(!icon_dir.empty()) != 1) return Usage();
  try {
    if (!icon_dir.empty()) {
      for (int size : picgen::kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::string folder = icon_dir + "/hicolor/" + name + "/apps";
        std::filesystem::create_directories(folder);
        picgen::WritePng(folder + "/soshojin.png", picgen::Icon(assets, size));
      }
      const auto parent = std::filesystem::path(window_icon).parent_path();
      // A bare file name has an empty parent path, which leaves no folder to create.
      if (!parent.empty()) std::filesystem::create_directories(parent);
      picgen::WriteFile(window_icon, picgen::EncodeBmp(picgen::Icon(assets, 64)));
      return 0;
    }
    // All pictures are built in memory before the output folder is touched, so a faulty sprite
    // text leaves no half-written set behind.
    const auto pictures = picgen::BuildPictures(assets);
    if (!sheet.empty()) {
      picgen::WritePng(sheet, picgen::ContactSheet(pictures));
      return 0;
    }
    // The error_code overload does not throw for a file system error, which lets the message below
    // name the folder.
    std::error_code error;
    std::filesystem::create_directories(out_dir, error);
    if (error) throw std::runtime_error("cannot create folder " + out_dir + ": " + error.message());
    for (const auto& picture : pictures)
      picgen::WriteFile(out_dir + "/" + picture.file, picgen::EncodeBmp(picture.image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
