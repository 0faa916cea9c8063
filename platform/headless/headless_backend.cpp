// The headless runner: no window, no display, no audio device. Its clock is virtual and moves
// only when the game waits, so a run is deterministic and as fast as the machine allows.
#include "platform/backend.h"
#include "platform/headless/key_script.h"
#include "platform/media.h"

namespace plat {

namespace {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(KeyLatch& latch, std::vector<KeyScriptLine> script) : latch_(latch), script_(std::move(script)) {
    script_.Advance(1, latch_);  // keys of the lines for frame 1 are held from the start
  }
  void SetCaption(const std::string&) override {}
  uint32_t ClockMs() override { return now_; }
  void SleepMs(uint32_t ms) override {
    now_ += ms;
    media::AdvanceHeadless(ms);
  }
  void SleepUntil(uint32_t since, uint32_t ms) override {
    const uint32_t elapsed = now_ - since;
    if (elapsed < ms) SleepMs(ms - elapsed);
  }
  void Pump() override {}
  void Show(const Surface&) override {}
  void KeyWaitPause() override { SleepMs(17); }
  void AfterFrame(long long frame) override { script_.Advance(frame + 1, latch_); }

 private:
  KeyLatch& latch_;
  KeyScriptPlayer script_;
  uint32_t now_ = 0;
};

}  // namespace

std::unique_ptr<Backend> OpenHeadlessBackend(const Config& config, KeyLatch& latch, std::string* error) {
  std::vector<KeyScriptLine> script;
  if (!config.keysFile.empty() && !LoadKeyScript(config.keysFile, &script, error)) return nullptr;
  return std::make_unique<HeadlessBackend>(latch, std::move(script));
}

}  // namespace plat
