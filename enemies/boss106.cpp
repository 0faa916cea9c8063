// Boss pattern 106 (placeholder until its behaviour lands: it holds still).
#include "enemies/bosses.h"

void MoveBoss106(GameState&) {}
