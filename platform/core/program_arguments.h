// The program's command line as UTF-8 text. On Windows the arguments come from the wide
// command line, whatever the system's narrow character set; a window program started from
// a console also writes its messages there.
#pragma once

#include <string>
#include <vector>

namespace plat {

class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  int Count() const { return static_cast<int>(pointers_.size()) - 1; }
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;  // into texts_, ending with nullptr as argv does
};

}  // namespace plat
