/*
 * Turns an errno value into the short cause that callers append to their messages: fixed wording
 * for common path errors, strerror's text for the rest.
 */
#include "platform/files/whole_file.h"

#include <cerrno>
#include <cstring>

namespace plat {

std::string FileErrorCause(int error) {
  switch (error) {
    case ENOENT: return "no such file";
    case ENOTDIR: return "a part of its path is not a folder";
    case ELOOP: return "a loop of symbolic links";
    case EACCES: return "permission denied";
    case EISDIR: return "it is a folder, not a file";
    case ENAMETOOLONG: return "the name is too long";
    default: return std::strerror(error);
  }
}

}  // namespace plat
