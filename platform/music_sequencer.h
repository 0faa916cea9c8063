// Plays one Song on a FluidSynth synthesiser, sample-exact, in the audio thread.
// Without a synthesiser it still keeps time, so song positions advance the same way.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/music_song.h"

typedef struct _fluid_synth_t fluid_synth_t;

namespace media {

class Sequencer {
 public:
  Sequencer(fluid_synth_t* synth, int rate) : synth_(synth), rate_(rate) {}

  // Replaces the song (nullptr: none) and silences the synthesiser; the position goes to 0.
  // Returns the previous song so that the caller decides where it is freed.
  std::shared_ptr<const Song> SetSong(std::shared_ptr<const Song> song);
  const Song* CurrentSong() const { return song_.get(); }

  void Play();                // from the current position; nothing at the end of the song
  void Stop();                // keeps the position
  void Seek(double tick);     // stops and moves; controllers and programs as the song has them there
  bool Playing() const { return playing_; }
  double Tick() const;

  // Writes `frames` of music (silence without a synthesiser) into the two channels.
  void Render(float* left, float* right, int frames);

 private:
  double Micros() const { return anchorMicros_ + framesSinceAnchor_ * 1e6 / rate_; }
  void SetPosition(double micros);
  void Silence();
  void Dispatch(const MidiEvent& e);

  fluid_synth_t* synth_;
  int rate_;
  std::shared_ptr<const Song> song_;
  bool playing_ = false;
  size_t next_ = 0;             // first event not yet played
  double anchorMicros_ = 0;     // song time where the position was last set
  int64_t framesSinceAnchor_ = 0;
};

}  // namespace media
