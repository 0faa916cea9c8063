#include "app/startup.h"

#include <filesystem>
#include <system_error>

#include "data/high_scores.h"
#include "data/score_codec.h"
#include "platform/files/whole_file.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/picture_load.h"
#include "shell/program_end.h"
#include "shell/sheet_layout.h"
#include "shell/sound.h"

namespace {

void CloseAllChannels() {
  SendCommand("close BGM");
  for (const char* name : kWaveChannels) SendCommand(std::string("close ") + name);
}

}  // namespace

void FormLoad(GameState& g) {
  // The random generator is seeded by the platform (from the clock, or --seed).
  CloseAllChannels();
  SendCommand("open wav/shot.wav alias wavShot");
  SendCommand("open wav/eshot.wav alias wavEShot");
  SendCommand("open wav/hit.wav alias wavHit");
  SendCommand("open wav/laser.wav alias wavLaser");
  SendCommand("open wav/calm.wav alias wavCalm");
  SendCommand("open wav/Extend.wav alias wavExtend");
  SendCommand("open wav/dam.wav alias wavDam");
  SendCommand("open wav/gcrash.wav alias wavGCrash");

  struct Picture {
    plat::Surface* surface;
    sheet::SurfaceSize size;
    const char* file;
  };
  const Picture pictures[] = {
      {&g.PicChara, sheet::kCharaSurface, "bmp/chara.bmp"}, {&g.PicBG, sheet::kFieldSurface, "bmp/bg1.bmp"},
      {&g.PicHatch, sheet::kFieldSurface, "bmp/hatch.bmp"}, {&g.PicGate, sheet::kGateSurface, "bmp/gate1.bmp"},
      {&g.PicChips, sheet::kChipsSurface, "bmp/chips.bmp"}, {&g.PicCrash, sheet::kCrashSurface, "bmp/crash1.bmp"},
      {&g.PicDamage, sheet::kDamSurface, "bmp/dam.bmp"},
  };
  for (const Picture& picture : pictures) {
    picture.surface->SetSize(picture.size.w, picture.size.h);
    LoadPicture(*picture.surface, picture.file);
  }
  g.PicBack.SetSize(sheet::kFieldSurface.w, sheet::kFieldSurface.h);
  g.PicBack.drawMode = plat::kDrawMask;
  g.PicBack.fontSize = 10;
  g.PicBack.fontBold = true;

  // The extra-ship sound: the whole file and one zero byte; a single zero byte when missing.
  std::string cause;
  const bool read = plat::ReadWholeFile(plat::DataDir() + "/wav/lifeup.wav", &g.lifeUpSound, &cause);
  if (read && g.lifeUpSound.empty()) cause = "the file is empty";
  if (!cause.empty()) {
    plat::Warn("cannot read the sound 'wav/lifeup.wav' (" + cause + "); the extra-ship sound stays silent");
  }
  g.lifeUpSound.push_back(0);

  // A working folder that cannot hold the best scores does not stop the game: the table
  // lives in memory for this run, and each save at game over says it was not saved.
  std::string why;
  const bool keepScores = plat::PrepareWorkDir(&why);
  if (!keepScores) {
    plat::Warn("best scores cannot be kept in '" + plat::WorkDir() + "' (" + why + "); this run keeps them in memory");
  }
  if (!plat::PathExists(HighScorePath())) {
    uint8_t createDefaults = 1;
    if (keepScores) {
      SaveHighScores(g, createDefaults);
    } else {
      for (int i = 0; i < score::kEntries; ++i) g.highScores[static_cast<size_t>(i)] = score::DefaultEntry(i);
    }
  }
  // In memory only, a table already there is still read (a read-only folder, say).
  std::error_code ec;
  if (keepScores ? plat::PathExists(HighScorePath())
                 : std::filesystem::is_regular_file(plat::FsPath(HighScorePath()), ec)) {
    LoadHighScores(g);
  }

  g.frameRateMode = 0;
  g.bulletOutline = 0;
  plat::SetCaption("蒼翔陣");
}

void FormQueryUnload() {
  CloseAllChannels();
  // Deliberate: the program ends by unwinding to main rather than exiting from inside a
  // frame, so the audio device and the window close in order.
  throw ProgramEnd{0};
}
