#include "app/startup.h"

#include "data/high_scores.h"
#include "platform/platform.h"
#include "platform/whole_file.h"
#include "shell/picture_load.h"
#include "shell/program_end.h"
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

  struct Sheet {
    plat::Surface* surface;
    int w, h;
    const char* file;
  };
  const Sheet sheets[] = {
      {&g.PicChara, 92, 62, "bmp/chara.bmp"},   {&g.PicBG, 302, 402, "bmp/bg1.bmp"},
      {&g.PicHatch, 302, 402, "bmp/hatch.bmp"}, {&g.PicGate, 302, 152, "bmp/gate1.bmp"},
      {&g.PicChips, 162, 112, "bmp/chips.bmp"}, {&g.PicCrash, 542, 362, "bmp/crash1.bmp"},
      {&g.PicDamage, 92, 42, "bmp/dam.bmp"},
  };
  for (const Sheet& sheet : sheets) {
    sheet.surface->SetSize(sheet.w, sheet.h);
    LoadPicture(*sheet.surface, sheet.file);
  }
  g.PicBack.SetSize(302, 402);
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

  if (!plat::PathExists(HighScorePath())) {
    uint8_t createDefaults = 1;
    SaveHighScores(g, createDefaults);
  }
  LoadHighScores(g);

  g.frameRateMode = 0;
  g.bulletOutline = 0;
  plat::SetCaption("蒼翔陣");
}

void FormQueryUnload() {
  CloseAllChannels();
  throw ProgramEnd{0};
}
