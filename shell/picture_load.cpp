/*
 * Turns a failed bitmap load into a thrown FatalError, so returning means success.
 */
#include "shell/picture_load.h"

#include "platform/platform.h"
#include "shell/program_end.h"

void LoadPicture(plat::Surface& surface, const std::string& relativePath) {
  std::string error;
  if (!plat::LoadBitmap(surface, plat::DataDir() + "/" + relativePath, &error)) Fatal(error);
}
