// Boss pattern 100 (placeholder until its behaviour lands: it holds still).
#include "enemies/bosses.h"

void MoveBoss100(GameState&) {}
