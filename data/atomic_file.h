// Replacing a file so that an interruption at any moment leaves either the old or the new
// content: the new bytes go to a file beside the old one, which is then renamed into place.
#pragma once

#include <string>

// On failure returns false with a message naming the file and the cause; the old file,
// if any, is then unchanged and no temporary file is left behind.
bool ReplaceFileContents(const std::string& path, const std::string& bytes, std::string* error);
