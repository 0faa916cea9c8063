// The player's key bindings: for each game key, the keyboard keys (by their place on the
// keyboard, SDL scancodes) and the pad buttons (SDL game controller buttons) that hold it.
// They come from an optional controls file in SDL's own key and button names.
#pragma once

#include <array>
#include <istream>
#include <string>
#include <vector>

namespace plat {

// A game key as the controls file names it, with the virtual-key code the game polls.
struct GameKey {
  const char* name;
  int vk;
  const char* meaning;
};

constexpr int kGameKeyCount = 9;
extern const std::array<GameKey, kGameKeyCount> kGameKeys;

struct Controls {
  std::array<std::vector<int>, kGameKeyCount> keys;     // SDL scancodes
  std::array<std::vector<int>, kGameKeyCount> buttons;  // SDL game controller buttons
};

// Arrows, X, V, Z, C and Space where a US keyboard has them; the d-pad, A (south) fires,
// B (east) the fan wave, the shoulders narrow and widen the volley, Start is Space.
Controls DefaultControls();

// Reads a controls file. A bad line gives one warning "NAME:LINE: cause" and leaves the
// defaults for that game key in its section; a key or button bound to two game keys that
// work against each other gives one warning "NAME: cause". The first five warnings are given,
// then one line with the count of the rest. Nothing stops the game.
Controls ParseControls(std::istream& in, const std::string& name, std::vector<std::string>* warnings);
// An absent file gives the defaults without a word; an unreadable one a warning and the defaults.
Controls LoadControls(const std::string& path, std::vector<std::string>* warnings);
// The bindings in the file's format, with comments, ready to be edited.
std::string FormatControls(const Controls& controls);

// The keys and then the pad buttons bound to a game key, for the player to read: "X, Return / a".
std::string BindingNames(const Controls& controls, int gameKey);

// The bindings written into the controls file's text: each game key's line replaced in its
// section, the player's comments and everything else kept, missing lines and sections added.
std::string UpdateControlsText(const std::string& text, const Controls& controls);
// Writes the bindings into the file (made with its folder when missing), whole or not at all.
bool SaveControls(const std::string& path, const Controls& controls, std::string* error);
// For each game key, whether a key or button it shares works it against another game key.
std::vector<bool> ConflictingGameKeys(const Controls& controls);

// The game's configuration folder: $XDG_CONFIG_HOME/soshojin, else ~/.config/soshojin.
std::string ConfigFolder();
std::string ControlsFilePath();

}  // namespace plat
