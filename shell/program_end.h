// How the program ends from wherever it is: the close request and fatal failures unwind
// to main, which closes the platform and returns the exit status.
#pragma once

#include <stdexcept>
#include <string>

// Thrown by shutdown: the program ends now with this status.
struct ProgramEnd {
  int status = 0;
};

// A failure the player can meet (a missing or damaged file): one clear message, exit status 1.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void Fatal(const std::string& message) { throw FatalError(message); }
