/*
 * Copies the argc arguments byte for byte, with no conversion of encoding.
 */
#include <string>
#include <vector>

namespace plat {

std::vector<std::string> SystemArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

}  // namespace plat
