#include "app/driver.h"

#include "app/replay_folder.h"
#include "app/replay_recorder.h"
#include "frontend/game_session.h"
#include "frontend/title.h"
#include "platform/platform.h"
#include "play/play_stage.h"

namespace {

struct Recording {
  RecordingPlan plan;
  ReplayRecorder recorder;
};

Recording& TheRecording() {
  static Recording recording;
  return recording;
}

void Keep(GameState& g, bool finished) {
  Recording& r = TheRecording();
  // Nothing to keep, as after a start in a stage with no file named.
  if (!r.recorder.Active()) return;
  const Replay replay = r.recorder.Finish(g, finished);
  if (r.plan.toFile.empty()) {
    KeepReplay(replay, g.highScores);
    return;
  }
  std::string error;
  if (!WriteReplay(replay, r.plan.toFile, &error)) plat::Warn("cannot keep the replay: " + error);
}

}  // namespace

void KeepUnfinishedGame(GameState& g) { Keep(g, false); }

void RunScreens(GameState& g, Screen first, const RecordingPlan& plan, bool startInStage) {
  Recording& r = TheRecording();
  r.plan = plan;
  // A developer's start in a stage is recorded only when asked for, into the file named.
  if (startInStage && plan.on && !plan.toFile.empty()) r.recorder.Begin(g, g.stageIndex, g.specialAlert != 0);
  Screen screen = first;
  for (;;) {
    switch (screen) {
      case Screen::Title:
        screen = TitleSequence(g);
        // The title's new-game reset has just been done.
        if (plan.on) r.recorder.Begin(g, -1, false);
        break;
      case Screen::Session:
        screen = GameSession(g);
        // Left before the first stage: no game was played, none is kept.
        if (screen == Screen::Title && g.endingKind == 0) {
          if (r.recorder.Active()) r.recorder.Finish(g, false);
          continue;
        }
        break;
      case Screen::Stage: screen = PlayStage(g); break;
    }
    if (screen == Screen::Title) Keep(g, true);
  }
}
