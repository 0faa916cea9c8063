// The path a name finally leads to, every link and "." or ".." resolved, with '/' between the
// folders: what the media commands check their names against.
#pragma once

#include <string>

namespace plat {

// False when nothing stands at path.
bool FinalPath(const std::string& path, std::string* final);

}  // namespace plat
