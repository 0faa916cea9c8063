/*
 * The carry-over goes both ways; the language code is only written into the replay.
 */
#include "app/replay_start.h"

#include "shell/texts.h"

void TakeGameStart(const GameState& g, Replay* r) {
  r->language = LanguageCode(CurrentLanguage());
  r->start = TakePlayCarryOver(g);
}

void PutGameStart(const Replay& r, GameState& g) { PutPlayCarryOver(r.start, g); }
