#include "app/replay_start.h"

#include "shell/texts.h"

void TakeGameStart(const GameState& g, Replay* r) {
  r->language = LanguageCode(CurrentLanguage());
  r->frameRateMode = g.frameRateMode;
  r->bulletOutline = g.bulletOutline;
  r->backgroundHatch = g.backgroundHatch;
  r->frameCounter6 = g.frameCounter6;
  r->scores = g.highScores;
  r->bossWork = g.bossWork;
  r->bossTargetX = g.bossTarget.x;
  r->bossTargetY = g.bossTarget.y;
}

void PutGameStart(const Replay& r, GameState& g) {
  g.frameRateMode = r.frameRateMode;
  g.bulletOutline = r.bulletOutline;
  g.backgroundHatch = r.backgroundHatch;
  g.frameCounter6 = r.frameCounter6;
  g.highScores = r.scores;
  g.bossWork = r.bossWork;
  g.bossTarget = {r.bossTargetX, r.bossTargetY};
}
