/*
 * Asks realpath to allocate the resolved path, copies it out and frees the buffer.
 */
#include "platform/files/final_path.h"

#include <cstdlib>

namespace plat {

bool FinalPath(const std::string& path, std::string* final) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  *final = resolved;
  std::free(resolved);
  return true;
}

}  // namespace plat
