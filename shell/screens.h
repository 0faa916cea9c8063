// The screens that take turns under one driver: each runs until it names the screen that
// follows and is then finished, so nothing nests however many games are played.
#pragma once

#include "shell/game_state.h"

enum class Screen { Title, Session, Stage };

// Each screen returns the one that follows it.
Screen TitleSequence(GameState& g);  // frontend
Screen GameSession(GameState& g);    // frontend
Screen PlayStage(GameState& g);      // play
