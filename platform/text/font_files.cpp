// The fonts of a build without fontconfig: the game's own subsets of Noto Sans CJK JP in the
// data folder, made at build time with exactly the characters of the game's texts.
#include <sys/stat.h>

#include "platform/platform.h"
#include "platform/text/font_lookup.h"

namespace plat {

bool FindJapaneseFont(bool bold, FontFile* out, std::string* error) {
  const std::string path = DataDir() + (bold ? "/fonts/soshojin-bold.otf" : "/fonts/soshojin-regular.otf");
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = "no font: the game's font file '" + path + "' is missing";
    return false;
  }
  out->path = path;
  out->index = 0;
  out->syntheticBold = false;
  out->name = bold ? "Noto Sans CJK JP Bold (the game's subset)" : "Noto Sans CJK JP Regular (the game's subset)";
  return true;
}

}  // namespace plat
