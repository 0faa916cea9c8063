// Sound effects and music through media command strings.
#pragma once

#include <string>

#include "shell/game_state.h"

// Sends one media command; the result is ignored, as the game never examines it.
void SendCommand(const std::string& command);
// Plays the extra-ship sound held in memory.
void PlayLifeUpSound(GameState& g);
// Keeps the music looping by song position; called once per frame by the screens with music.
void LoopMusic(GameState& g);

// The eight wave channels in their fixed order.
extern const char* const kWaveChannels[8];
