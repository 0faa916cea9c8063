/*
 * Lets start-up proceed unconditionally and prefixes any later SDL failure.
 */
#include "platform/window/display_choice.h"

namespace plat {

bool PrepareDisplay(std::string*) { return true; }

std::string DisplayFailure(const std::string& sdlError) { return "no display: " + sdlError; }

}  // namespace plat
