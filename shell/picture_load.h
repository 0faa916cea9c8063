// Pictures come from the data folder; one that cannot be read ends the program.
#pragma once

#include <string>

#include "platform/surface.h"

// Loads a picture from the data folder into a surface, fatal when it cannot be read.
void LoadPicture(plat::Surface& surface, const std::string& relativePath);
