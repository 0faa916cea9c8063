// Reads sprites drawn as text grids.
//
//   # a comment
//   colour K 20 28 60          one character, then red green blue
//   sprite ship_level 30 30 mirror outline K
//   ...30 rows of 15 characters...
//
// '.' is transparent. "mirror" means the rows hold the left half only
// (ceil(width / 2) characters) and the right half is its mirror image; for an
// odd width the last column is the centre and is not repeated. "outline C"
// rings the finished silhouette with colour C on its four sides.
#pragma once

#include <map>
#include <string>

#include "image.h"

namespace picgen {

using SpriteSet = std::map<std::string, Cel>;

// Throws std::runtime_error naming the file and line of the first fault.
SpriteSet ReadSpriteFile(const std::string& path);

}  // namespace picgen
