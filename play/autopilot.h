// The developer's autopilot (--autopilot): a simple bot that holds the keys. In a stage it
// flies and fights; on the other screens it answers as a player would. The screens tell it
// which one is up.
#pragma once

#include "shell/game_state.h"

enum class BotScreen {
  Waiting,    // a screen that waits for Space (the title, stage select, ending, "Press space key"):
              // Space is pressed and released in turn, nothing else
  TitleMenu,  // the title menu: Space on "ゲーム開始", where the cursor rests on entry
  PauseMenu,  // the pause menu: Left once to "この設定でゲームに戻る", then Space
  Stage,      // stage play
};

// Makes the bot hold the keys (through SetKeySource). Calling it again changes nothing.
void InstallAutopilot(GameState& g);
// Tells the bot which screen is up; harmless without the autopilot.
void SetBotScreen(BotScreen screen);

// The keys the bot holds in this stage frame, decided from the state (for tests).
struct BotKeys {
  bool left = false, right = false, up = false, down = false;
  bool fire = false, fan = false, narrow = false, widen = false;
};
BotKeys DecideStageKeys(const GameState& g);
