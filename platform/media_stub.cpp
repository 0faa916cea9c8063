// Placeholder until the sound layer lands: every command fails quietly.
#include "platform/media.h"

namespace media {
void Open(const plat::Config&) {}
void Close() {}
void AdvanceHeadless(uint32_t) {}
}  // namespace media

namespace plat {
int MciSendString(const std::string&, std::string*, int) { return 1; }
void PlayMemoryWave(const std::vector<uint8_t>&) {}
bool RenderAudioFile(const std::string&, const std::string&, double, std::string* error) {
  *error = "audio rendering is not built yet";
  return false;
}
}  // namespace plat
