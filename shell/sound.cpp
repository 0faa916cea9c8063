/*
 * Drives sound through text commands and keeps the music inside the section that fits the moment.
 * LoopMusic asks for the song position, reads the number from the reply, and seeks back or stops
 * once it has passed the limit for the current phase.
 */
#include "shell/sound.h"

#include <cstdlib>

#include "platform/platform.h"

const char* const kWaveChannels[8] = {"wavShot", "wavEShot",  "wavHit", "wavLaser",
                                      "wavCalm", "wavExtend", "wavDam", "wavGCrash"};

void SendCommand(const std::string& command) { plat::MciSendString(command); }

void PlayLifeUpSound(GameState& g) { plat::PlayMemoryWave(g.lifeUpSound); }

namespace {

void SeekAndPlay(GameState& g, int16_t to) {
  g.musicSeekTo = to;
  SendCommand("seek BGM to " + std::to_string(g.musicSeekTo));
  SendCommand("play BGM");
}

// The number at the start of the position reply, 0 when there is none.
long ReplyPosition(const std::string& reply) {
  size_t i = 0;
  while (i < reply.size() && reply[i] == ' ') ++i;
  long p = 0;
  bool any = false;
  // The bound on p stops at seven digits, at most 9999999, so a long cannot overflow.
  while (i < reply.size() && reply[i] >= '0' && reply[i] <= '9' && p < 1000000) {
    p = p * 10 + (reply[i] - '0');
    ++i;
    any = true;
  }
  return any ? p : 0;
}

}  // namespace

void LoopMusic(GameState& g) {
  // Blanks read as position 0, so an old reply is not taken for a new one.
  g.musicPosText = std::string(15, ' ');
  plat::MciSendString("status BGM position", &g.musicPosText, 15);
  long p = ReplyPosition(g.musicPosText);
  if (g.scrollY == -1) {
    // With specialAlert 0 the limit is (1 * 10 - 1) * 16 - 2 = 142; with 1 it is 302.
    if (p >= ((g.specialAlert + 1) * 10 - 1) * 16 - 2) SendCommand("stop BGM");
  } else if (InGatePhase(g)) {
    if (p >= g.bgmLoop[0]) SeekAndPlay(g, g.stageIndex == 6 ? 20 : 16);
  } else if (InBossFight(g)) {
    if (p >= g.bgmLoop[2] - 1) SeekAndPlay(g, static_cast<int16_t>(g.bgmLoop[1] - 1));
  } else {
    if (p >= g.bgmLoop[1]) SeekAndPlay(g, g.bgmLoop[0]);
  }
}
