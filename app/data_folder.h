// Where the game's data (bmp, wav, midi, stgdata) is found.
#pragma once

#include <string>

// --datadir when given; else the installed share folder, reached from the binary's own place
// so that a moved install tree still works; else the folder beside the binary (a build folder).
// Sets dataDir to the folder found; false with one line naming where it looked.
bool FindDataFolder(std::string& dataDir, std::string* error);
