/*
 * Copies the arguments into texts_ first, then takes pointers, since a growing texts_ would leave
 * them dangling.
 */
#include "platform/core/program_arguments.h"

namespace plat {

std::vector<std::string> SystemArguments(int argc, char** argv);

ProgramArguments::ProgramArguments(int argc, char** argv) : texts_(SystemArguments(argc, argv)) {
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

}  // namespace plat
