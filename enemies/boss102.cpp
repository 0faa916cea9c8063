// Boss pattern 102 (placeholder until its behaviour lands: it holds still).
#include "enemies/bosses.h"

void MoveBoss102(GameState&) {}
