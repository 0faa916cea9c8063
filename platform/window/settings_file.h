// The player's settings kept between runs of the window: the volumes, the window's scale and
// fullscreen, in settings.ini of the configuration folder. The game's own three settings
// (frame rate, outlines, hatching) are not among them: they start afresh every run.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct PlayerSettings {
  int music = 100;    // percent
  int effects = 100;  // percent
  int scale = 0;      // the window's scale; 0: the largest that fits
  bool fullscreen = false;
  bool operator==(const PlayerSettings& o) const {
    return music == o.music && effects == o.effects && scale == o.scale && fullscreen == o.fullscreen;
  }
};

std::string SettingsFilePath();  // settings.ini in the configuration folder

// Reads the file's text; false with "NAME:LINE: cause" when a line is not understood.
bool ParseSettings(const std::string& text, const std::string& name, PlayerSettings* out, std::string* why);
std::string FormatSettings(const PlayerSettings& settings);

// An absent file gives the defaults without a word. A damaged or unreadable one gives one
// warning and the defaults; a damaged one is kept beside as settings.ini.damaged, so that
// the next save loses nothing of it.
PlayerSettings LoadSettings(const std::string& path, std::vector<std::string>* warnings);
// Replaces the file at once and whole (its folder made when missing); false with the cause.
bool SaveSettings(const std::string& path, const PlayerSettings& settings, std::string* error);

}  // namespace plat
