// 蒼翔陣: start-up, the command-line tools of the game binary, and the driver of the screens.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/data_folder.h"
#include "app/driver.h"
#include "app/options.h"
#include "app/replay_file.h"
#include "app/replay_playback.h"
#include "app/startup.h"
#include "app/state_dump.h"
#include "app/title_demo.h"
#include "data/stage_compiler.h"
#include "dev/switches.h"
#include "frontend/new_game.h"
#include "platform/core/close_signals.h"
#include "platform/core/program_arguments.h"
#include "platform/platform.h"
#include "platform/window/controls.h"
#include "shell/game_state.h"
#include "shell/program_end.h"
#include "shell/texts.h"

namespace {

// Runs one tool and returns the exit status. Rendering audio is the fall-through case and is not
// tested for, so the caller must have seen one of the three tool options set.
int RunTool(const RunOptions& o) {
  std::string error;
  if (!o.compileIn.empty()) {
    if (!CompileStageFile(o.compileIn, o.compileOut, &error)) {
      std::cerr << "soshojin: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (!o.compileStage.empty()) {
    auto g = std::make_unique<GameState>();
    // "3b" sets the alert, and stoi stops at the b and reads 3, giving index 2. ParseStage has
    // already vetted the text, so stoi finds a number here.
    bool alert = o.compileStage.back() == 'b';
    g->stageIndex = static_cast<uint8_t>(std::stoi(o.compileStage) - 1);
    g->specialAlert = alert ? 1 : 0;
    // The handler in main covers PlayGame only, so a FatalError from the compiler has to be caught
    // here.
    try {
      CompileStageText(*g);
    } catch (const FatalError& e) {
      std::cerr << "soshojin: " << e.what() << "\n";
      return 1;
    }
    return 0;
  }
  if (!plat::RenderAudioFile(o.renderAudioIn, o.renderAudioOut, o.renderSeconds, &error)) {
    std::cerr << "soshojin: " << error << "\n";
    return 1;
  }
  return 0;
}

// After every frame: the state files a headless run asked for, and the playback's checks.
void InstallFrameHook(const GameState& g, const std::vector<std::pair<long long, std::string>>& states) {
  // The hook keeps its own copy of the list but only a reference to the game state, so it must be
  // removed before that state is destroyed.
  plat::SetFrameHook([&g, states](long long frame) {
    PlaybackFrameCounted(frame);
    for (const auto& [n, file] : states) {
      if (n != frame) continue;
      std::ofstream out(file, std::ios::binary);
      out << StateToJson(g);
      // A failed open also leaves the stream false, so this one test covers it. The run goes on
      // without the file.
      if (!out) std::cerr << "soshojin: cannot write the state file '" << file << "'\n";
    }
  });
}

// --help, --version and --print-controls: prints and returns true when one was asked for.
bool PrintAnswer(const RunOptions& options) {
  if (options.help) {
    std::cout << OptionsHelp();
  } else if (options.version) {
    std::cout << VersionText();
  } else if (options.printControls) {
    std::vector<std::string> warnings;
    const plat::Controls controls = plat::LoadControls(plat::ControlsFilePath(), &warnings);
    // Warnings go to stderr, so that stdout holds only the bindings and can be redirected into a
    // controls file.
    for (const std::string& w : warnings) std::cerr << "soshojin: warning: " << w << "\n";
    std::cout << plat::FormatControls(controls);
  } else {
    return false;
  }
  return true;
}

// The game itself, after start-up: a replay first if one was named, then the screens from the
// title (or from the developer's stage). Ends by throwing ProgramEnd.
[[noreturn]] void PlayGame(GameState& g, const RunOptions& options, const Replay& replay) {
  FormLoad(g);
  Dev().lapseSeed = options.platform.seed;
  InstallDevTools(g);
  InstallTitleDemo();
  if (!options.replayFile.empty()) {
    PlaybackStyle style;
    style.stopOnSpaceOrEscape = !options.platform.headless;
    style.restoreState = !options.platform.headless;
    const PlaybackResult result = PlayBack(g, replay, options.replayFile, style);
    if (result.end == PlaybackEnd::Mismatched) std::cerr << "soshojin: " << result.mismatch << "\n";
    if (options.platform.headless) throw ProgramEnd{result.end == PlaybackEnd::Mismatched ? 1 : 0};
  }
  Screen first = Screen::Title;
  const bool inStage = Dev().startStage >= 0 && options.replayFile.empty();
  if (inStage) {
    ResetForNewGame(g);
    g.stageIndex = static_cast<uint8_t>(Dev().startStage);
    g.specialAlert = Dev().startAlert ? 1 : 0;
    first = Screen::Stage;
  }
  RunScreens(g, first, RecordingPlan{true, options.recordFile}, inStage);
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: a signal while the game starts then ends it as a close does.
  plat::CatchCloseSignals();
  plat::ProgramArguments arguments(argc, argv);
  RunOptions options;
  std::string error;
  if (!ParseOptions(arguments.Count(), arguments.Values(), options, &error)) {
    std::cerr << "soshojin: " << error << "\n";
    return 2;
  }
  if (PrintAnswer(options)) return 0;
  if (!options.compileStage.empty() || !options.compileIn.empty() || !options.renderAudioIn.empty()) {
    plat::LeaveCloseSignals();
    return RunTool(options);
  }

  if (!FindDataFolder(options.platform.dataDir, &error)) {
    std::cerr << "soshojin: " << error << "\n";
    return 1;
  }
  SetLanguage(ChosenLanguage(options));
  Replay replay;
  if (!options.replayFile.empty() && !LoadReplay(options.replayFile, &replay, &error)) {
    std::cerr << "soshojin: " << error << "\n";
    return 2;
  }

  if (!plat::Init(options.platform, &error)) {
    std::cerr << "soshojin: " << error << "\n";
    return 1;
  }
  // The record is large (the per-enemy tables grow with the stage): keep it off the stack.
  auto g = std::make_unique<GameState>();
  GameState& state = *g;
  plat::SetCloseHandler([&state] {
    if (PlaybackWantsClose()) EndPlaybackAtClose();
    KeepUnfinishedGame(state);
    FormQueryUnload();
  });
  InstallFrameHook(*g, options.states);
  int status = 0;
  try {
    PlayGame(*g, options, replay);
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const FatalError& e) {
    std::cerr << "soshojin: " << e.what() << "\n";
    status = 1;
  } catch (const std::exception& e) {
    // The last edge: a fault no reader caught still ends in one line, the window closed.
    std::cerr << "soshojin: internal error: " << e.what() << "\n";
    status = 1;
  }
  // The display gone, the game closed as on a close request, but it did not end as asked.
  if (plat::DisplayLost()) status = 1;
  plat::SetFrameHook(nullptr);
  plat::Shutdown();
  return status;
}
