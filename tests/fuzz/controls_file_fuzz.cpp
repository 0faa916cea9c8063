// Fuzz target: the controls file. Any text gives bindings and at most a few warnings (the
// rest counted in one more line), never a fault; the bindings printed read back as the same
// bindings without a warning about a line.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/window/controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> warnings;
  const plat::Controls controls = plat::ParseControls(in, "fuzz.ini", &warnings);
  if (warnings.size() > 6) std::abort();
  for (const std::string& w : warnings) {
    if (w.rfind("fuzz.ini:", 0) != 0 || w.size() > 400) std::abort();
  }
  const std::string printed = plat::FormatControls(controls);
  std::istringstream again(printed);
  std::vector<std::string> second;
  const plat::Controls back = plat::ParseControls(again, "printed.ini", &second);
  if (plat::FormatControls(back) != printed) std::abort();
  // Only a warning of a key shared by two game keys may come again, never one of a line.
  for (const std::string& w : second) {
    if (w.rfind("printed.ini: ", 0) != 0) std::abort();
  }
  return 0;
}
