// Fuzz target: the standard MIDI file reader and the sequencer. Any bytes either parse or are
// refused with a reason; a song's events are in time order with a tempo map from tick 0, its
// position maps to time and back, and the sequencer seeks anywhere and plays it to the end.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/music_sequencer.h"
#include "platform/audio/music_song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto song = std::make_shared<media::Song>();
  std::string error;
  if (!media::ParseSong(data, size, song.get(), &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (song->tempo.empty() || song->tempo.front().tick != 0 || song->division <= 0) std::abort();
  for (size_t i = 1; i < song->events.size(); ++i) {
    if (song->events[i].tick < song->events[i - 1].tick || song->events[i].micros < song->events[i - 1].micros)
      std::abort();
  }
  for (const media::MidiEvent& e : song->events) {
    if (e.status < 0x80 || e.status > 0xEF || e.tick > song->lengthTicks) std::abort();
  }
  const double end = song->lengthTicks;
  for (double tick : {0.0, end / 3, end / 2, end}) {
    const double back = song->MicrosToTick(song->TickToMicros(tick));
    if (!(std::fabs(back - tick) <= 1e-6 * (1 + tick))) std::abort();
  }

  // Without a synthesiser the sequencer keeps the same time: seek, then play to the end in
  // blocks, the way the mixer pulls it. Long songs are played over their last stretch only.
  constexpr int kRate = 8000, kBlock = 4096, kMostBlocks = 64;
  media::Sequencer sequencer(nullptr, kRate);
  sequencer.SetSong(song);
  std::vector<float> left(kBlock), right(kBlock);
  for (double fraction : {0.0, 0.5, 1.0}) {
    const double lastStretch = song->MicrosToTick(song->TickToMicros(end) - 1e6 * kMostBlocks * kBlock / kRate);
    const double from = std::max(fraction * end, std::max(0.0, lastStretch));
    sequencer.Seek(from);
    if (std::fabs(sequencer.Tick() - from) > 1e-3 * (1 + from)) std::abort();
    sequencer.Play();
    for (int block = 0; block < kMostBlocks + 2 && sequencer.Playing(); ++block) {
      sequencer.Render(left.data(), right.data(), kBlock);
    }
    if (sequencer.Playing()) std::abort();  // every song ends
  }
  return 0;
}
