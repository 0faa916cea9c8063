// Screenshots: the shown picture as a PNG file in the player's pictures folder.
#pragma once

#include <string>

#include "platform/surface.h"

namespace plat {

// $XDG_PICTURES_DIR/soshojin, else ~/Pictures/soshojin.
std::string ScreenshotFolder();
// Writes the top-left 300 x 400 of the picture as soshojin-YYYYMMDD-HHMMSS.png (with -2, -3,
// ... when that name is taken) into the folder, made when missing. The file's name, or false
// with the cause.
bool SaveScreenshot(const Surface& picture, std::string* file, std::string* error);
bool SaveScreenshotIn(const std::string& folder, const Surface& picture, std::string* file, std::string* error);

}  // namespace plat
