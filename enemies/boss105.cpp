// Boss pattern 105 (placeholder until its behaviour lands: it holds still).
#include "enemies/bosses.h"

void MoveBoss105(GameState&) {}
