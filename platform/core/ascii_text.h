// Plain ASCII text helpers for the files and commands the platform reads: the same on every
// locale, unlike std::tolower.
#pragma once

#include <string>

namespace plat {

// Without the spaces, tabs and carriage returns at either end.
inline std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A to Z as a to z; every other byte as it is.
inline std::string AsciiLower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

}  // namespace plat
