// Inside the platform layer: how the window and headless realisations drive the sound.
// The mixer, the media command interpreter and the music synthesiser live behind this.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace media {

// Opens the audio device (none when muted or headless). Problems such as a missing
// soundfont or no audio device are warned about once on stderr; the game runs on.
void Open(const plat::Config& config);
// Closes every channel and the audio device.
void Close();
// The window is out of sight: the audio device rests (true) or plays on where it was (false).
void Suspend(bool resting);
// The player's volumes in percent, music and effects apart; kept across Open and Close.
void SetVolumes(int musicPercent, int effectsPercent);
// Headless runs: renders `ms` milliseconds of the mix, in step with the virtual clock.
void AdvanceHeadless(uint32_t ms);

}  // namespace media
