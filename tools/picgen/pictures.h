// Every picture the game loads, built from the sprite texts and the drawing code.
#pragma once

#include <string>
#include <vector>

#include "image.h"

namespace picgen {

struct Picture {
  std::string file;  // name inside the bmp folder, e.g. "chara.bmp"
  Image image;
};

// assets: the folder holding the sprite texts. Throws std::runtime_error on a
// missing or faulty source.
std::vector<Picture> BuildPictures(const std::string& assets);

const Picture& FindPicture(const std::vector<Picture>& pictures, const std::string& file);

}  // namespace picgen
