// Records the game being played: from its new-game reset, every key read and every frame
// step measured, grouped by frame and written as one line per change.
#pragma once

#include <array>
#include <string>

#include "app/replay_file.h"
#include "shell/game_state.h"

class ReplayRecorder {
 public:
  // Starts on a game whose reset has just been done: reseeds the generator with a seed drawn
  // from it, notes the header and listens to the key reads and frame steps.
  void Begin(GameState& g, int startStage, bool startAlert);
  bool Active() const { return active_; }
  // Stops listening; the replay with its end line (frames, score, state hash).
  Replay Finish(const GameState& g, bool finished);

  // What the hooks call (public for the benchmark).
  void KeyRead(int vk, bool pressed);
  void StepMeasured(uint8_t step);

 private:
  long long FrameNow() const;
  void MoveTo(long long frame);
  void CloseFrame();

  bool active_ = false;
  Replay replay_;
  long long startCount_ = 0;  // frames counted before the game's first
  long long frame_ = 0;       // the frame whose reads are gathered
  std::array<std::string, kReplayKeyCount> reads_;
  bool anyRead_ = false;
  bool measured_ = false;  // the frame measured its step
  uint8_t step_ = 2;
};
