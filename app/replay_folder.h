// The replays folder, "replays" in the working folder: every game's replay, named by the date
// and time it ended and its score. The last 20 are kept, and every replay whose result
// stands in the best-score table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/replay_file.h"

constexpr int kReplaysKept = 20;
// The most replays a game end's pruning, or the demo's pick, reads: a folder full of damaged
// or kept files costs each of them no more than this.
constexpr int kMostReplayReads = 64;

std::string ReplayFolder();
// "20261218-174501-12345.rpl" ("-unfinished" before the extension for a game cut short).
std::string ReplayFileName(const Replay& replay, long long secondsSinceEpoch);
// Writes the replay into the folder (atomically) and removes the old ones no longer kept.
// A failure is one line on stderr: the game goes on.
void KeepReplay(const Replay& replay, const std::array<int32_t, 10>& table);
// Writes one replay to a given file; false with a message naming it.
bool WriteReplay(const Replay& replay, const std::string& path, std::string* error);
// The folder's finished replay of this version with the highest score; "" when none. Only
// files under the names the game gives count, here and in the pruning: others are left alone.
std::string BestKeptReplay();
