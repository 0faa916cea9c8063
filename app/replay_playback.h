// Playing a recorded game back: the replay's keys and frame steps drive the game from its
// reset to its end, and the end is compared with the one recorded.
#pragma once

#include <string>

#include "app/replay_file.h"
#include "shell/game_state.h"

enum class PlaybackEnd { Matched, Mismatched, Stopped };

struct PlaybackStyle {
  bool stopOnSpaceOrEscape = false;  // the window: Space or Escape ends the playback
  bool stopOnAnyKey = false;         // the title's demo: any key ends it
  bool markDemo = false;             // "DEMO" in a corner of every picture
  bool restoreState = false;         // the game before the playback comes back afterwards
  // Whether a playback to its end is checked against the replay's end line. The title's demo
  // is not: nobody reads its verdict, and writing out the whole state for its hash would hold
  // up the menu's next picture.
  bool verify = true;
};

struct PlaybackResult {
  PlaybackEnd end = PlaybackEnd::Matched;
  std::string mismatch;  // what differed, for the one line
};

// Plays the replay (named `name` in messages). The best-score file and the replays folder
// are never touched.
PlaybackResult PlayBack(GameState& g, const Replay& replay, const std::string& name, const PlaybackStyle& style);

// What the program's frame hook and close handler ask of a playback in progress.
void PlaybackFrameCounted(long long frame);
bool PlaybackWantsClose();  // the close requested at the end of an unfinished replay
[[noreturn]] void EndPlaybackAtClose();
