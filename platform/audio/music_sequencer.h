// Plays one Song on a FluidSynth synthesiser, sample-exact, in the audio thread, or from the
// song's PCM once that is ready. Without a synthesiser it still keeps time, so song positions
// advance the same way; the PCM is read at the position the same clock gives.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/music_pcm.h"
#include "platform/audio/music_song.h"

typedef struct _fluid_synth_t fluid_synth_t;

namespace media {

class Sequencer {
 public:
  Sequencer(fluid_synth_t* synth, int rate) : synth_(synth), rate_(rate) {}

  // Frames over which the music fades where the PCM jumps or stops, and where the synthesiser
  // hands over to the PCM; the fade-in after a jump is shorter, to keep the attacks.
  static constexpr int kFadeOut = 1024;
  static constexpr int kFadeIn = 128;

  // Replaces the song (nullptr: none) and silences the synthesiser; the position goes to 0.
  // Returns the previous song so that the caller decides where it is freed (its PCM goes too).
  std::shared_ptr<const Song> SetSong(std::shared_ptr<const Song> song);
  const Song* CurrentSong() const { return song_.get(); }
  // From now on the current song plays from this PCM; the synthesiser fades out and then lets
  // go of its instruments. False (nothing changes) without a song or when a PCM plays already.
  bool SetPcm(std::shared_ptr<const SongPcm> pcm);
  // The PCM of the song that SetSong replaced, for the caller to free.
  std::shared_ptr<const SongPcm> TakeRetiredPcm() { return std::move(retiredPcm_); }
  bool FromPcm() const { return pcm_ != nullptr; }
  // Whether anything may still sound: the song, a fade or the synthesiser's notes.
  bool Sounding() const;

  void Play();             // from the current position; nothing at the end of the song
  void Stop();             // keeps the position
  void Seek(double tick);  // stops and moves; controllers and programs as the song has them there
  bool Playing() const { return playing_; }
  // Whether a start from the song's beginning restarts the chorus and reverb (their
  // modulation runs on with time, so a song would otherwise sound a little different each time).
  void SetRestartEffects(bool on) { restartEffects_ = on; }
  double Tick() const;

  // Writes `frames` of music (silence without a synthesiser) into the two channels.
  void Render(float* left, float* right, int frames);

 private:
  double Micros() const { return anchorMicros_ + framesSinceAnchor_ * 1e6 / rate_; }
  int64_t Frame() const { return anchorFrame_ + framesSinceAnchor_; }  // PCM frame of the position
  void SetPosition(double micros);
  void Silence();
  void RestartEffects();
  void RestSynth();
  void Dispatch(const MidiEvent& e);
  fluid_synth_t* LiveSynth() const { return pcm_ ? nullptr : synth_; }
  void Produce(float* left, float* right, int frames);
  void ProduceFromPcm(float* left, float* right, int frames);
  // The PCM from the current position plays on for `frames` (fading out, or as it stands).
  void StartTail(int64_t frames, bool fades);

  fluid_synth_t* synth_;
  int rate_;
  std::shared_ptr<const Song> song_;
  bool playing_ = false;
  size_t next_ = 0;          // first event not yet played
  double anchorMicros_ = 0;  // song time where the position was last set
  int64_t anchorFrame_ = 0;  // the same as a PCM frame
  int64_t framesSinceAnchor_ = 0;

  bool restartEffects_ = false;
  std::shared_ptr<const SongPcm> pcm_;
  std::shared_ptr<const SongPcm> retiredPcm_;
  int fadeInDone_ = kFadeIn;  // frames of the fade-in after a start from the PCM
  int fadeInLength_ = kFadeIn;
  int64_t tailFrame_ = 0;  // the PCM that plays on after a jump, a stop or the end
  int tailLeft_ = 0;
  int tailLength_ = 0;
  bool tailFades_ = true;
  int synthFadeLeft_ = 0;  // the synthesiser fading out as the PCM takes over
  float scratchLeft_[256];
  float scratchRight_[256];
};

}  // namespace media
