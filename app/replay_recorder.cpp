#include "app/replay_recorder.h"

#include "app/replay_start.h"
#include "app/state_hash.h"

#include <utility>
#include "platform/platform.h"
#include "shell/replay_hooks.h"

void ReplayRecorder::Begin(GameState& g, int startStage, bool startAlert) {
  // Each game starts from its own seed, so that nothing before it shapes it.
  const uint32_t seed = plat::DrawSeed();
  plat::SeedRandom(seed);
  replay_ = Replay();
  replay_.gameVersion = SOSHOJIN_VERSION;
  TakeGameStart(g, &replay_);
  replay_.seed = seed;
  replay_.startStage = startStage;
  replay_.startAlert = startAlert;
  startCount_ = plat::FrameCount();
  frame_ = 1;
  for (std::string& r : reads_) r.clear();
  anyRead_ = false;
  measured_ = false;
  step_ = g.frameStep;
  active_ = true;
  ReplayHooks& hooks = TheReplayHooks();
  hooks.keyRead = [this](int vk, bool pressed) { KeyRead(vk, pressed); };
  hooks.stepMeasured = [this](uint8_t step) { StepMeasured(step); };
}

long long ReplayRecorder::FrameNow() const { return plat::FrameCount() - startCount_ + 1; }

void ReplayRecorder::KeyRead(int vk, bool pressed) {
  const int key = ReplayKeyIndex(vk);
  if (key < 0) return;
  MoveTo(FrameNow());
  reads_[static_cast<size_t>(key)].push_back(pressed ? '1' : '0');
  anyRead_ = true;
}

void ReplayRecorder::StepMeasured(uint8_t step) {
  MoveTo(FrameNow());
  step_ = step;
  anyRead_ = true;
  measured_ = true;
}

void ReplayRecorder::MoveTo(long long frame) {
  if (frame == frame_) return;
  CloseFrame();
  frame_ = frame;
}

// The frame's line, when its keys or step differ from the line before. A key not read in
// the frame keeps its bit, so that a held key costs no line.
void ReplayRecorder::CloseFrame() {
  if (!anyRead_) return;
  ReplayLine line;
  line.frame = frame_;
  line.keys = replay_.lines.empty() ? 0 : replay_.lines.back().keys;
  line.step = step_;
  for (int k = 0; k < kReplayKeyCount; ++k) {
    std::string& r = reads_[static_cast<size_t>(k)];
    if (r.empty()) continue;
    const uint16_t bit = static_cast<uint16_t>(1u << k);
    line.keys = static_cast<uint16_t>(r[0] == '1' ? line.keys | bit : line.keys & ~bit);
    // Reads that differ within the frame: kept in order, the repeats of the last one dropped.
    if (r.find(r[0] == '1' ? '0' : '1') != std::string::npos) {
      while (r.size() > 1 && r[r.size() - 1] == r[r.size() - 2]) r.pop_back();
      line.mixed.push_back({static_cast<uint8_t>(k), r});
    }
    r.clear();
  }
  anyRead_ = false;
  const bool measured = std::exchange(measured_, false);
  if (!replay_.lines.empty() && line.mixed.empty()) {
    ReplayLine& last = replay_.lines.back();
    if (last.keys == line.keys) {
      if (!measured || last.StepAt(frame_) == step_) return;  // the line goes on
      if (!last.alternate && frame_ == last.frame + 1) {
        last.alternate = true;  // 1, 2 (or 2, 1): the start of a run that turns over
        return;
      }
    }
  }
  replay_.lines.push_back(std::move(line));
}

Replay ReplayRecorder::Finish(const GameState& g, bool finished) {
  CloseFrame();
  if (replay_.lines.empty()) replay_.lines.push_back({1, 0, step_, {}});
  ReplayHooks& hooks = TheReplayHooks();
  hooks.keyRead = nullptr;
  hooks.stepMeasured = nullptr;
  active_ = false;
  replay_.frames = plat::FrameCount() - startCount_;
  replay_.score = g.score;
  replay_.stagesCleared = g.stagesCleared;
  replay_.stateHash = PlayStateHash(g);
  replay_.finished = finished;
  return std::move(replay_);
}
