// Boss pattern 103 (placeholder until its behaviour lands: it holds still).
#include "enemies/bosses.h"

void MoveBoss103(GameState&) {}
