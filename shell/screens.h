// The screens that take turns under one driver: each runs until it names the screen that
// follows and is then finished, so nothing nests however many games are played.
#pragma once

enum class Screen { Title, Session, Stage };

// Each screen (TitleSequence and GameSession in frontend/, PlayStage in play/) returns the one
// that follows it.
