// Boss pattern 101 (placeholder until its behaviour lands: it holds still).
#include "enemies/bosses.h"

void MoveBoss101(GameState&) {}
