// The replay file: a small versioned text that holds one game from its new-game reset to its
// end. A header (the game's version, language, seed, settings, how the game started) is
// followed by one line per change of the keys or of the frame step, and an end line with
// the frame count, the final score and a hash of the final state.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/play_carry_over.h"

constexpr int kReplayFormat = 1;
// The longest game a replay may hold: 2,000,000 frames, more than nine hours at 60 frames a
// second, where the autopilot's whole game from the title to the ending takes about 73,000.
// A longer one can only be a made-up file, and playing it would hold the game for hours.
constexpr long long kLongestReplay = 2000000;
// The keys a replay holds, one bit each, in this order: the nine game keys, Escape (which
// pauses as Space does), the player leaving the window (which pauses too), then the keys a
// newcomer reaches for (800 Return, 1000 and 2000 Up and Down moving a cursor, 4000 Escape
// leaving the stage select); replays from before them never hold those bits.
constexpr int kReplayKeyCount = 15;
int ReplayKeyCode(int index);  // the virtual-key code (or kAwayKey) of the bit
int ReplayKeyIndex(int vk);    // -1 for a key replays do not hold

// A key read more than once in a frame with different results: the results in order, the
// last one standing for the reads after it ("10": pressed, then released).
struct ReplayMixedKey {
  uint8_t key = 0;
  std::string reads;
};

// The keys read differently within one frame: rare, so kept out of the line's record, where
// a line without them costs one pointer (a replay's lines stand in memory by the million).
class ReplayMixedKeys {
 public:
  ReplayMixedKeys() = default;
  ReplayMixedKeys(std::initializer_list<ReplayMixedKey> keys) {
    for (const ReplayMixedKey& k : keys) push_back(k);
  }
  ReplayMixedKeys(const ReplayMixedKeys& other) { *this = other; }
  ReplayMixedKeys& operator=(const ReplayMixedKeys& other) {
    if (this != &other) keys_ = other.keys_ ? std::make_unique<std::vector<ReplayMixedKey>>(*other.keys_) : nullptr;
    return *this;
  }
  ReplayMixedKeys(ReplayMixedKeys&&) noexcept = default;
  ReplayMixedKeys& operator=(ReplayMixedKeys&&) noexcept = default;

  void push_back(ReplayMixedKey key) {
    if (!keys_) keys_ = std::make_unique<std::vector<ReplayMixedKey>>();
    keys_->push_back(std::move(key));
  }
  bool empty() const { return size() == 0; }
  size_t size() const { return keys_ ? keys_->size() : 0; }
  const ReplayMixedKey& operator[](size_t i) const { return (*keys_)[i]; }
  const ReplayMixedKey* begin() const { return keys_ ? keys_->data() : nullptr; }
  const ReplayMixedKey* end() const { return keys_ ? keys_->data() + keys_->size() : nullptr; }

 private:
  std::unique_ptr<std::vector<ReplayMixedKey>> keys_;
};

// From `frame` (counted from 1 after the reset) until the next line: the keys, as each
// frame's first read of them gives, and the frame step each measurement takes; in the
// variable frame rate the step often goes 1, 2, 1, 2 frame by frame: one alternating line.
struct ReplayLine {
  int32_t frame = 0;  // at most kLongestReplay
  uint16_t keys = 0;
  uint8_t step = 2;
  ReplayMixedKeys mixed;   // this frame only
  bool alternate = false;  // the step turns over every frame, `step` on the first
  uint8_t StepAt(long long f) const { return alternate && (f - frame) % 2 == 1 ? 3 - step : step; }
};

struct Replay {
  std::string gameVersion;
  // The language the game was played in, for the record only: the texts never reach the
  // game's state (no text is measured or read back), so a replay shows in the language of
  // whoever watches it and plays to the same end in any.
  std::string language = "ja";
  uint32_t seed = 0;
  int startStage = -1;  // -1: the game began at the title; else a developer start in this stage
  bool startAlert = false;
  // What the game found at its new-game reset of the game before it (the settings, the six-frame
  // counter, the best scores, what the last boss left in its working values).
  PlayCarryOver start;
  std::vector<ReplayLine> lines;
  long long frames = 0;  // frames counted from the reset to the end
  int32_t score = 0;
  uint8_t stagesCleared = 0;
  uint64_t stateHash = 0;
  bool finished = true;  // false: the window was closed in the middle of the game
};

std::string FormatReplay(const Replay& replay);
// false with one message naming `name` when the text is not a replay, is cut short, is of
// another format version, or holds more frames than kLongestReplay. Lines may end in CR LF.
// What it takes in memory beyond the text is one line record per line of the file.
bool ParseReplay(const std::string& text, const std::string& name, Replay* replay, std::string* error);
// Reads and parses a file; the same messages, and one for a file that cannot be read.
bool LoadReplay(const std::string& path, Replay* replay, std::string* error);
