// Input made up inside the program, for tests of the window's key handling: keyboard and
// window events pushed into SDL's queue as the window system would send them, and virtual
// game controllers on SDL's virtual joystick driver. Nothing in the game calls these.
#pragma once

#include <string>

namespace plat {

// A key going down or up at the place of `scancodeName` (SDL's scancode name, as on a US
// keyboard) that the keyboard layout calls `keyName` (SDL's key name), with Ctrl or not.
bool InjectKey(const std::string& scancodeName, const std::string& keyName, bool down, bool ctrl = false);

enum class WindowChange { FocusLost, FocusGained, Minimised, Restored, Hidden, Shown };
bool InjectWindowChange(WindowChange change);

// A virtual pad plugged in; returns its number (-1 with the reason in *error). A plain
// joystick has no built-in mapping: only a mapping file makes a game controller of it.
struct VirtualPadShape {
  bool gameController = true;
  int buttons = 15;
  int vendor = 0x1209, product = 0x5350;
  std::string name = "soshojin test pad";
};
int AttachVirtualPad(const VirtualPadShape& entry, std::string* error);
// SDL's GUID of the pad, as the mapping file names it.
std::string VirtualPadGuid(int pad);
// A game controller button by SDL's name ("a", "start", ...), or a joystick button by number
// ("b3") on a plain joystick; an axis by SDL's name ("leftx") in -32768..32767.
bool SetVirtualPadButton(int pad, const std::string& button, bool down);
bool SetVirtualPadAxis(int pad, const std::string& axis, int value);
// Pulls the pad out, wherever its buttons are.
void DetachVirtualPad(int pad);

}  // namespace plat
