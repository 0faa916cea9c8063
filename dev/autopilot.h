// The developer's autopilot (--autopilot): a simple bot that holds the keys. In a stage it
// flies and fights; on the other screens it answers as a player would: on a waiting screen
// Space is pressed and released in turn; on the title menu Space on "ゲーム開始", where the
// cursor rests on entry; on the pause menu Left once to "この設定でゲームに戻る", then Space.
// The screens' announcements tell it which one is up.
#pragma once

#include "shell/game_state.h"
#include "shell/input.h"

// Makes the bot hold the keys (through SetKeySource) and follow the screens' announcements.
// Calling it again changes nothing.
void InstallAutopilot(GameState& g);

// The keys the bot holds in this stage frame, decided from the state (for tests).
struct BotKeys {
  bool left = false, right = false, up = false, down = false;
  bool fire = false, fan = false, narrow = false, widen = false;
};
BotKeys DecideStageKeys(const GameState& g);
