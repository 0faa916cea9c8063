// Reading a whole file without surprises: only regular files are read, a named pipe never
// blocks, and every failure comes back as a short cause in words, never as an exception.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Files the game reads are small; anything larger is refused rather than read into memory.
constexpr size_t kLargestReadFile = 64u << 20;

// Reads the whole file at path. On failure returns false and *cause says why, without the
// file's name ("no such file", "it is a folder, not a file", ...), for the caller's message.
// *missing, when given, tells whether nothing at all stands at path.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* cause, bool* missing = nullptr);
bool ReadWholeFile(const std::string& path, std::string* text, std::string* cause, bool* missing = nullptr);

// Whether anything stands at path, a symbolic link included (even one that leads nowhere).
bool PathExists(const std::string& path);

// The cause of a failed file operation in words, from its errno value.
std::string FileErrorCause(int error);

}  // namespace plat
