/*
 * Parses the sprite text format into a map of named cels. Reader hands out lines and counts them,
 * so that Fail can name the place of a fault. ReadSpriteFile handles one keyword line at a time,
 * and a sprite line makes it consume the rows that follow. The palette fills up as the file is
 * read, so a colour must be defined before the sprites that use it, and a later redefinition
 * leaves earlier sprites alone.
 */
#include "sprite_text.h"

#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace picgen {

namespace {

class Reader {
 public:
  explicit Reader(const std::string& path) : path_(path), file_(path) {
    if (!file_) throw std::runtime_error("cannot open sprite file " + path);
  }
  bool Next(std::string& line) {
    if (!std::getline(file_, line)) return false;
    ++line_no_;
    // Drops the carriage return of CRLF files, which would otherwise count as one more column in a
    // sprite row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  // Reports the last line read; at the end of the file the count no longer advances.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(path_ + ":" + std::to_string(line_no_) + ": " + what);
  }

 private:
  std::string path_;
  std::ifstream file_;
  int line_no_ = 0;
};

void AddOutline(Cel& cel, Rgb colour) {
  // Tests against a copy, since pixels set here would otherwise count as silhouette and the ring
  // would spread across the cel. IsOpaque is false outside the cel, so border pixels need no
  // special case, and the ring never leaves the grid.
  const Cel before = cel;
  for (int y = 0; y < cel.height; ++y)
    for (int x = 0; x < cel.width; ++x)
      if (!before.IsOpaque(x, y) && (before.IsOpaque(x - 1, y) || before.IsOpaque(x + 1, y) ||
                                     before.IsOpaque(x, y - 1) || before.IsOpaque(x, y + 1)))
        cel.Set(x, y, colour);
}

}  // namespace

SpriteSet ReadSpriteFile(const std::string& path) {
  Reader in(path);
  // Indexed by the character as uint8_t, because a plain char may be negative. An empty entry
  // means the character has no colour.
  std::array<std::optional<Rgb>, 256> palette{};
  SpriteSet sprites;
  std::string line;
  while (in.Next(line)) {
    std::istringstream words(line);
    std::string keyword;
    // Blank lines and comments are skipped only between entries. Inside a sprite each line is a
    // row, so '#' can serve as a colour character there.
    if (!(words >> keyword) || keyword[0] == '#') continue;
    if (keyword == "colour") {
      std::string key;
      int r = -1, g = -1, b = -1;
      if (!(words >> key >> r >> g >> b) || key.size() != 1 || key == "." || r < 0 || r > 255 || g < 0 || g > 255 ||
          b < 0 || b > 255)
        in.Fail("expected: colour <character> <red> <green> <blue> (0..255, not '.')");
      if (r == 255 && g == 255 && b == 255)
        in.Fail("pure white is the transparent colour of image cells; use 254 or less");
      palette[uint8_t(key[0])] = Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
    } else if (keyword == "sprite") {
      std::string name;
      int width = 0, height = 0;
      if (!(words >> name >> width >> height) || width <= 0 || height <= 0 || width > 1000 || height > 1000)
        in.Fail("expected: sprite <name> <width> <height> [mirror] [outline <character>]");
      bool mirror = false;
      std::optional<Rgb> outline;
      std::string option;
      while (words >> option) {
        if (option == "mirror") {
          mirror = true;
        } else if (option == "outline") {
          std::string key;
          if (!(words >> key) || key.size() != 1 || !palette[uint8_t(key[0])])
            in.Fail("outline needs a character defined by an earlier colour line");
          outline = palette[uint8_t(key[0])];
        } else {
          in.Fail("unknown sprite option '" + option + "'");
        }
      }
      // Checked before the rows are read, so the error names the sprite's own header line.
      if (sprites.count(name)) in.Fail("sprite '" + name + "' is defined twice");
      // Width 30 needs 15 characters and width 7 needs 4. In the odd case column 3 mirrors onto
      // itself, as 7 - 1 - 3 = 3.
      const int columns = mirror ? (width + 1) / 2 : width;
      Cel cel(width, height);
      for (int y = 0; y < height; ++y) {
        if (!in.Next(line)) in.Fail("sprite '" + name + "' ends early: it needs " + std::to_string(height) + " rows");
        if (int(line.size()) != columns)
          in.Fail("row of sprite '" + name + "' has " + std::to_string(line.size()) + " characters, expected " +
                  std::to_string(columns));
        for (int x = 0; x < columns; ++x) {
          const char key = line[x];
          if (key == '.') continue;
          if (!palette[uint8_t(key)]) in.Fail(std::string("character '") + key + "' has no colour");
          cel.Set(x, y, *palette[uint8_t(key)]);
          if (mirror) cel.Set(width - 1 - x, y, *palette[uint8_t(key)]);
        }
      }
      // Runs after mirroring, so the ring follows the whole silhouette and not the edge of the
      // left half.
      if (outline) AddOutline(cel, *outline);
      sprites.emplace(name, std::move(cel));
    } else {
      in.Fail("unknown keyword '" + keyword + "'");
    }
  }
  return sprites;
}

}  // namespace picgen
