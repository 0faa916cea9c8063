// The folders of a player's own files, named as the system wants them: the XDG rules on Linux,
// the user's application-data folders on Windows.
#pragma once

#include <string>

namespace plat {

// Best scores and replays: $XDG_DATA_HOME/soshojin, else ~/.local/share/soshojin;
// %APPDATA%\soshojin on Windows. Else the current folder.
std::string UserDataFolder();
// Settings (controls.ini, gamecontrollerdb.txt): $XDG_CONFIG_HOME/soshojin, else
// ~/.config/soshojin; %APPDATA%\soshojin on Windows. Else .config/soshojin.
std::string UserConfigFolder();
// Files the game can make again (the song cache): $XDG_CACHE_HOME/soshojin, else
// ~/.cache/soshojin; %LOCALAPPDATA%\soshojin on Windows. "" when none can be named.
std::string UserCacheFolder();
// The user's pictures: $XDG_PICTURES_DIR, else ~/Pictures; the Pictures folder on Windows.
std::string UserPicturesFolder();
// 0 when files can be made in the folder, else the errno value that says why not.
int FolderAccessError(const std::string& folder);
// The folder the program itself is in.
std::string ProgramFolder();

}  // namespace plat
