#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/wide_text_windows.h"

namespace plat {

namespace {

// A window program has no console: started from one, it writes its messages into that one.
// Streams already led somewhere (a file, a pipe, a test's capture) are left as they are.
void UseParentConsole() {
  const bool outLed = GetStdHandle(STD_OUTPUT_HANDLE) != nullptr &&
                      GetStdHandle(STD_OUTPUT_HANDLE) != INVALID_HANDLE_VALUE;
  const bool errLed = GetStdHandle(STD_ERROR_HANDLE) != nullptr &&
                      GetStdHandle(STD_ERROR_HANDLE) != INVALID_HANDLE_VALUE;
  if (outLed && errLed) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!outLed && std::freopen("CONOUT$", "w", stdout) != nullptr) std::setvbuf(stdout, nullptr, _IOLBF, 4096);
  if (!errLed) std::freopen("CONOUT$", "w", stderr);
  // The console shows UTF-8 as the messages are written.
  SetConsoleOutputCP(CP_UTF8);
}

}  // namespace

std::vector<std::string> SystemArguments(int argc, char** argv) {
  UseParentConsole();
  int n = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return out;
}

}  // namespace plat
