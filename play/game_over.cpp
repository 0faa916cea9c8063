// The game-over screen: the ranking and the saved best-score table.
#include "data/high_scores.h"
#include "frontend/score_table.h"
#include "play/stage_rules.h"
#include "shell/frame.h"
#include "shell/text.h"
#include "shell/texts.h"

void GameOverScreen(GameState& g) {
  DrawText(g, Text(TextId::GameOver), 50, 75, 18, 8);
  PresentFrame(g);
  int place = RankScore(g);
  if (place >= 0) {
    int16_t pause = 1000;
    WaitFrame(g, pause);
    DrawRanking(g, place, 50);
    PresentFrame(g);
  }
  // The table is written back whether or not the score entered it.
  uint8_t mode = 0;
  SaveHighScores(g, mode);
}
