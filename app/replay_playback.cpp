#include "app/replay_playback.h"

#include "app/replay_start.h"
#include "app/state_hash.h"

#include <memory>
#include <utility>
#include "frontend/game_session.h"
#include "frontend/new_game.h"
#include "platform/platform.h"
#include "play/play_stage.h"
#include "shell/dev_hooks.h"
#include "shell/input.h"
#include "shell/replay_hooks.h"
#include "shell/screens.h"
#include "shell/sound.h"
#include "shell/texts.h"

namespace {

// Thrown through the game's code to end a playback before the game ends.
struct PlaybackStop {
  bool atRecordedEnd = false;  // an unfinished replay reached its last frame
  std::string overrun;         // the game went on past the recorded end
};

struct Playing {
  const Replay* replay = nullptr;
  PlaybackStyle style;
  long long startCount = 0;
  size_t line = 0;            // the line of the frame being played
  long long readsFrame = -1;  // the frame the read counts belong to
  std::array<int, kReplayKeyCount> readsSoFar{};
  bool closeAtEnd = false;
};

Playing*& Current() {
  static Playing* playing = nullptr;
  return playing;
}

long long FrameOf(const Playing& p) { return plat::FrameCount() - p.startCount + 1; }

const ReplayLine& LineFor(Playing& p, long long frame) {
  const std::vector<ReplayLine>& lines = p.replay->lines;
  while (p.line + 1 < lines.size() && lines[p.line + 1].frame <= frame) ++p.line;
  return lines[p.line];
}

bool RecordedKey(int vk) {
  Playing& p = *Current();
  const int key = ReplayKeyIndex(vk);
  if (key < 0) return false;
  const long long frame = FrameOf(p);
  if (frame != p.readsFrame) {
    p.readsFrame = frame;
    p.readsSoFar.fill(0);
  }
  const ReplayLine& line = LineFor(p, frame);
  const int nth = p.readsSoFar[static_cast<size_t>(key)]++;
  if (line.frame == frame) {
    for (const ReplayMixedKey& m : line.mixed) {
      if (m.key == key) return m.reads[std::min<size_t>(static_cast<size_t>(nth), m.reads.size() - 1)] == '1';
    }
  }
  return (line.keys >> key & 1) != 0;
}

uint8_t RecordedStep() {
  Playing& p = *Current();
  const long long frame = FrameOf(p);
  return LineFor(p, frame).StepAt(frame);
}

bool RealStopKey(const PlaybackStyle& style) {
  if (style.stopOnAnyKey) {
    bool any = false;
    // Every key of the keyboard a replay holds; the pseudo keys stand for keys polled already.
    for (int k = 0; k < kReplayKeyCount; ++k) {
      const int vk = ReplayKeyCode(k);
      if (vk < kAwayKey) any = plat::KeyPressed(vk) || any;
    }
    return any;
  }
  if (!style.stopOnSpaceOrEscape) return false;
  const bool space = plat::KeyPressed(plat::VK_SPACE);
  return plat::KeyPressed(plat::VK_ESCAPE) || space;
}

void DrawDemoMark(plat::Surface& picture) {
  // A small dark plate in the top-right corner with the word in white.
  picture.drawMode = plat::kDrawCopy;
  plat::Box(picture, 252, 4, 294, 19, plat::Rgb(0, 0, 0), true);
  picture.fontSize = 9;
  picture.fontBold = true;
  picture.textColor = plat::Rgb(255, 255, 255);
  plat::DrawString(picture, "DEMO", 257, 5);
}

// Everything a playback sets, put back as it was.
struct Saved {
  std::function<bool(int)> keySource;
  ReplayHooks hooks;
  bool invulnerable;
  Language language;
};

}  // namespace

void PlaybackFrameCounted(long long frame) {
  Playing* p = Current();
  if (p == nullptr) return;
  const long long played = frame - p->startCount;
  if (RealStopKey(p->style)) throw PlaybackStop{};
  if (!p->replay->finished && played == p->replay->frames) {
    // The recording was cut by the close request after this frame: the same request here.
    p->closeAtEnd = true;
    plat::RequestClose();
  } else if (played > p->replay->frames) {
    throw PlaybackStop{false,
                       "the game went on past the recorded end (frame " + std::to_string(p->replay->frames) + ")"};
  }
}

bool PlaybackWantsClose() { return Current() != nullptr && Current()->closeAtEnd; }

void EndPlaybackAtClose() { throw PlaybackStop{true, ""}; }

PlaybackResult PlayBack(GameState& g, const Replay& r, const std::string& name, const PlaybackStyle& style) {
  Saved saved{CurrentKeySource(), TheReplayHooks(), TheDevHooks().shipInvulnerable, CurrentLanguage()};
  std::unique_ptr<GameState> before;
  if (style.restoreState) before = std::make_unique<GameState>(g);

  Playing playing;
  playing.replay = &r;
  playing.style = style;
  // The header puts back what the game found at its reset.
  PutGameStart(r, g);
  ResetForNewGame(g);
  Screen screen = Screen::Session;
  if (r.startStage >= 0) {
    g.stageIndex = static_cast<uint8_t>(r.startStage);
    g.specialAlert = r.startAlert ? 1 : 0;
    screen = Screen::Stage;
  }
  plat::SeedRandom(r.seed);
  playing.startCount = plat::FrameCount();

  ReplayHooks& hooks = TheReplayHooks();
  hooks.keyRead = nullptr;
  hooks.stepMeasured = nullptr;
  hooks.playDemo = nullptr;
  hooks.recordedStep = RecordedStep;
  hooks.scoresInMemory = true;
  hooks.presentOverlay = style.markDemo ? std::function<void(plat::Surface&)>(DrawDemoMark) : nullptr;
  TheDevHooks().shipInvulnerable = false;
  SetKeySource(RecordedKey);
  Current() = &playing;

  PlaybackResult result;
  try {
    while (screen != Screen::Title) {
      screen = screen == Screen::Session ? GameSession(g) : PlayStage(g);
    }
  } catch (const PlaybackStop& stop) {
    if (!stop.atRecordedEnd) {
      result.end = stop.overrun.empty() ? PlaybackEnd::Stopped : PlaybackEnd::Mismatched;
      result.mismatch = stop.overrun;
    }
  } catch (...) {
    Current() = nullptr;
    throw;
  }
  Current() = nullptr;
  SetKeySource(saved.keySource);
  hooks = saved.hooks;
  TheDevHooks().shipInvulnerable = saved.invulnerable;
  SetLanguage(saved.language);

  if (result.end == PlaybackEnd::Matched && style.verify) {
    const long long frames = plat::FrameCount() - playing.startCount;
    const uint64_t hash = PlayStateHash(g);
    if (frames != r.frames) {
      result.mismatch = "it ended after " + std::to_string(frames) + " frames, not " + std::to_string(r.frames);
    } else if (g.score != r.score) {
      result.mismatch = "its score is " + std::to_string(g.score) + ", not " + std::to_string(r.score);
    } else if (hash != r.stateHash) {
      result.mismatch = "its final state differs from the recorded one";
    }
    if (!result.mismatch.empty()) result.end = PlaybackEnd::Mismatched;
  }
  if (result.end == PlaybackEnd::Mismatched) {
    result.mismatch = "the replay '" + name + "' does not play back as recorded: " + result.mismatch +
                      " (another version of the game, or an edited file)";
  }
  if (before) {
    // The clock's fields go on from where the playback left them.
    const GameState& now = g;
    before->lastFrameTick = now.lastFrameTick;
    before->fpsClock = now.fpsClock;
    before->fpsFrames = now.fpsFrames;
    before->frameCounter6 = now.frameCounter6;
    g = std::move(*before);  // taken whole, not copied: it is not needed afterwards
    SendCommand("close BGM");
  }
  return result;
}
