// The edge between the game's UTF-8 text and the UTF-16 of the Windows calls. Only the
// platform's Windows files include it; it keeps windows.h to itself.
#pragma once

#include <string>

namespace plat {

std::wstring WideText(const std::string& utf8);
std::string Utf8Text(const std::wstring& wide);
std::string Utf8Text(const wchar_t* wide);
// A path for the wide file calls: '/' becomes a backslash, and a long absolute path gets the
// "\\?\" prefix that lifts the 260-character limit.
std::wstring WidePath(const std::string& utf8);
// A path as the game writes it: UTF-8 with '/' between the folders.
std::string GamePath(const std::wstring& wide);
// The errno value nearest to a Windows error code, so that the causes read as on Linux.
int ErrnoOf(unsigned long windowsError);

}  // namespace plat
