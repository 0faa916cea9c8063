/*
 * Installs PlayDemo as the replay hook for the title's demo; each call chooses a replay afresh,
 * loads it and hands it to PlayBack with the demo's style.
 */
#include "app/title_demo.h"

#include "app/replay_folder.h"
#include "app/replay_playback.h"
#include "platform/platform.h"
#include "shell/replay_hooks.h"

namespace {

void PlayDemo(GameState& g) {
  std::string path = BestKeptReplay();
  if (path.empty()) path = BuiltDemoPath();
  Replay replay;
  std::string error;
  if (!LoadReplay(path, &replay, &error)) {
    // Said once; the title menu then simply waits.
    plat::Warn("no title demo: " + error);
    // With the hook cleared, the failed load is not repeated until InstallTitleDemo sets it again.
    TheReplayHooks().playDemo = nullptr;
    return;
  }
  PlaybackStyle style;
  style.stopOnAnyKey = true;
  style.markDemo = true;
  style.restoreState = true;
  style.verify = false;
  plat::NameFrames(plat::FrameWord::Play, "demo");
  PlayBack(g, replay, path, style);
  plat::NameFrames(plat::FrameWord::Play, nullptr);
}

}  // namespace

std::string BuiltDemoPath() { return plat::DataDir() + "/demo/title.rpl"; }

void InstallTitleDemo() { TheReplayHooks().playDemo = PlayDemo; }
