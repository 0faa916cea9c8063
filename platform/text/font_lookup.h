// Finds a font file that can show the game's Japanese texts: through fontconfig
// (font_lookup.cpp), or the subsets in the data folder in a build without it (font_files.cpp).
#pragma once

#include <string>

namespace plat {

struct FontFile {
  std::string path;
  int index = 0;               // face within a collection file
  bool syntheticBold = false;  // no real bold weight was found: the glyphs are emboldened
  std::string name;            // family and style, for messages
};

// Prefers "Noto Sans CJK JP" in the asked weight, then any face that covers Japanese.
bool FindJapaneseFont(bool bold, FontFile* out, std::string* error);

}  // namespace plat
