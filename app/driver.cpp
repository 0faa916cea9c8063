#include "app/driver.h"

void RunScreens(GameState& g, Screen first) {
  Screen screen = first;
  for (;;) {
    switch (screen) {
      case Screen::Title: screen = TitleSequence(g); break;
      case Screen::Session: screen = GameSession(g); break;
      case Screen::Stage: screen = PlayStage(g); break;
    }
  }
}
