// Fuzz target: the media command interpreter over a mixer without a synthesiser, with the
// build's own sounds and songs in its data folder. Each line of the input is one command;
// every command gives a known result, a reply never overflows its buffer, and the mix keeps
// rendering in between.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/media/mci_interpreter.h"

#ifndef FUZZ_DATA_DIR
#define FUZZ_DATA_DIR "."
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  media::Mixer mixer(44100);  // the rate of the build's sounds: no resampling on every open
  media::Interpreter interpreter(mixer, FUZZ_DATA_DIR, [](const std::string& m) {
    if (m.empty()) std::abort();
  });
  std::vector<int16_t> mix(2 * 256);
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  int lines = 0;
  while (start <= text.size() && lines++ < 64) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string command = text.substr(start, end - start);
    start = end + 1;
    const int replyLen = static_cast<int>(command.size() % 17);
    std::string reply = "untouched";
    const int result = interpreter.Send(command, &reply, replyLen);
    if (result < media::kMciOk || result > media::kMciBusy) std::abort();
    if (reply != "untouched" && static_cast<int>(reply.size()) >= replyLen) std::abort();
    if (command.rfind("memory ", 0) == 0) {
      interpreter.PlayMemory(std::vector<uint8_t>(command.begin() + 7, command.end()));
    }
    mixer.Render(mix.data(), 256);
  }
  interpreter.CloseAll();
  mixer.Render(mix.data(), 256);
  return 0;
}
