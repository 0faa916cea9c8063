#include "platform/audio/music_sequencer.h"

#if SOSHOJIN_FLUIDSYNTH
#include <fluidsynth.h>
#else
#include "platform/audio/no_synth.h"
#endif

#include <algorithm>
#include <cmath>

namespace media {

std::shared_ptr<const Song> Sequencer::SetSong(std::shared_ptr<const Song> song) {
  const bool fromPcm = pcm_ != nullptr;
  Silence();
  if (fromPcm) RestSynth();
  // A synthesiser that rests after a PCM stays so until a song needs it: a reset would select
  // (and load) the default instruments on this thread.
  if (synth_ != nullptr && (song || !fromPcm)) fluid_synth_system_reset(synth_);
  std::shared_ptr<const Song> old = std::move(song_);
  song_ = std::move(song);
  retiredPcm_ = std::move(pcm_);
  playing_ = false;
  SetPosition(0);
  fadeInDone_ = fadeInLength_;
  tailLeft_ = 0;
  synthFadeLeft_ = 0;
  return old;
}

bool Sequencer::SetPcm(std::shared_ptr<const SongPcm> pcm) {
  if (!song_ || !pcm || pcm_) return false;
  pcm_ = std::move(pcm);
  // The synthesiser and the PCM play the same music here: one fades into the other.
  synthFadeLeft_ = synth_ != nullptr ? kFadeOut : 0;
  fadeInLength_ = kFadeOut;
  fadeInDone_ = synth_ != nullptr ? 0 : kFadeOut;
  return true;
}

bool Sequencer::Sounding() const {
  if (playing_ || tailLeft_ > 0 || synthFadeLeft_ > 0) return true;
  fluid_synth_t* synth = LiveSynth();
  return synth != nullptr && fluid_synth_get_active_voice_count(synth) > 0;
}

double Sequencer::Tick() const {
  if (!song_) return 0;
  return std::min<double>(song_->MicrosToTick(Micros()), song_->lengthTicks);
}

void Sequencer::SetPosition(double micros) {
  anchorMicros_ = micros;
  anchorFrame_ = std::llround(micros * rate_ / 1e6);
  framesSinceAnchor_ = 0;
  next_ = 0;
  if (!song_) return;
  const auto& ev = song_->events;
  next_ = static_cast<size_t>(
      std::lower_bound(ev.begin(), ev.end(), micros, [](const MidiEvent& e, double m) { return e.micros < m; }) -
      ev.begin());
}

void Sequencer::RestartEffects() {
  fluid_synth_t* synth = LiveSynth();
  if (synth == nullptr) return;
    // Setting the rate again is the one call that starts the effects' modulators afresh.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  fluid_synth_set_sample_rate(synth, static_cast<float>(rate_));
#pragma GCC diagnostic pop
}

void Sequencer::RestSynth() {
  // Silent, and no channel holds an instrument: their samples may leave memory.
  if (synth_ == nullptr) return;
  for (int ch = 0; ch < 16; ++ch) {
    fluid_synth_all_sounds_off(synth_, ch);
    fluid_synth_unset_program(synth_, ch);
  }
  synthFadeLeft_ = 0;
}

void Sequencer::Silence() {
  fluid_synth_t* synth = LiveSynth();
  if (synth == nullptr) return;
  for (int ch = 0; ch < 16; ++ch) {
    // Pedals up first, or the notes would be held on by them.
    fluid_synth_cc(synth, ch, 64, 0);
    fluid_synth_cc(synth, ch, 66, 0);
    fluid_synth_all_notes_off(synth, ch);
  }
}

void Sequencer::StartTail(int64_t frames, bool fades) {
  // The notes that sound here die away (quickly, where the synthesiser would release them).
  if (!pcm_ || !playing_) return;
  tailFrame_ = Frame();
  tailLeft_ = tailLength_ = static_cast<int>(std::clamp<int64_t>(frames, 0, INT32_MAX));
  tailFades_ = fades;
}

void Sequencer::Play() {
  if (!song_ || playing_) return;
  if (Tick() >= song_->lengthTicks) return;
  Silence();
  if (Frame() == 0 && restartEffects_) RestartEffects();
  playing_ = true;
  // The PCM fades in where something of the music before sounds already; the song's own
  // start is silent.
  fadeInLength_ = kFadeIn;
  fadeInDone_ = Frame() == 0 ? kFadeIn : 0;
}

void Sequencer::Stop() {
  if (!playing_) return;
  double micros = Micros();
  StartTail(kFadeOut, true);
  playing_ = false;
  Silence();
  // Keep the position where it stopped, with the same next event.
  size_t next = next_;
  SetPosition(micros);
  next_ = next;
}

void Sequencer::Seek(double tick) {
  StartTail(kFadeOut, true);
  playing_ = false;
  Silence();
  if (!song_) return;
  tick = std::clamp<double>(tick, 0, song_->lengthTicks);
  SetPosition(song_->TickToMicros(tick));
  // Events exactly at the target belong to what follows it.
  const auto& ev = song_->events;
  next_ = static_cast<size_t>(
      std::lower_bound(ev.begin(), ev.end(), tick, [](const MidiEvent& e, double t) { return e.tick < t; }) -
      ev.begin());
  fluid_synth_t* synth = LiveSynth();
  if (synth == nullptr) return;
  // Controllers and programs as the song has set them by the target point.
  for (int ch = 0; ch < 16; ++ch) {
    fluid_synth_cc(synth, ch, 121, 0);
    fluid_synth_cc(synth, ch, 7, 100);
    fluid_synth_cc(synth, ch, 10, 64);
    fluid_synth_cc(synth, ch, 11, 127);
    fluid_synth_cc(synth, ch, 0, 0);
    fluid_synth_cc(synth, ch, 32, 0);
    fluid_synth_program_change(synth, ch, 0);
  }
  for (size_t i = 0; i < next_; ++i) {
    uint8_t kind = ev[i].status & 0xF0;
    if (kind != 0x80 && kind != 0x90 && kind != 0xA0) Dispatch(ev[i]);
  }
}

void Sequencer::Dispatch(const MidiEvent& e) {
  fluid_synth_t* synth = LiveSynth();
  if (synth == nullptr) return;
  int ch = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, ch, e.data1); break;
    case 0x90:
      if (e.data2 == 0) fluid_synth_noteoff(synth, ch, e.data1);
      else fluid_synth_noteon(synth, ch, e.data1, e.data2);
      break;
    case 0xA0: fluid_synth_key_pressure(synth, ch, e.data1, e.data2); break;
    case 0xB0: fluid_synth_cc(synth, ch, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(synth, ch, e.data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, ch, e.data1); break;
    case 0xE0: fluid_synth_pitch_bend(synth, ch, e.data1 | (e.data2 << 7)); break;
  }
}

void Sequencer::Render(float* left, float* right, int frames) {
  int done = 0;
  while (done < frames) {
    int n = frames - done;
    if (playing_ && song_) {
      // Stop at the next event (or the end of the song) to play it on its own sample.
      double due = next_ < song_->events.size() ? song_->events[next_].micros : song_->TickToMicros(song_->lengthTicks);
      double toDue = std::ceil((due - Micros()) * rate_ / 1e6 - 1e-9);
      if (toDue < n) n = std::max(0, static_cast<int>(toDue));
    }
    if (n > 0) {
      Produce(left + done, right + done, n);
      if (playing_) framesSinceAnchor_ += n;
      done += n;
    }
    if (!playing_ || !song_) continue;
    double now = Micros() + 1e-6;
    const auto& ev = song_->events;
    while (next_ < ev.size() && ev[next_].micros <= now) Dispatch(ev[next_++]);
    if (next_ >= ev.size() && now >= song_->TickToMicros(song_->lengthTicks)) {
      // The song ends and rests at its end, as a media device does; its last notes ring on.
      if (pcm_) StartTail(pcm_->Frames() - Frame(), false);
      playing_ = false;
      SetPosition(song_->TickToMicros(song_->lengthTicks));
      next_ = ev.size();
    }
  }
}

void Sequencer::Produce(float* left, float* right, int frames) {
  if (pcm_) {
    ProduceFromPcm(left, right, frames);
  } else if (synth_ != nullptr) {
    fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
  } else {
    std::fill(left, left + frames, 0.0f);
    std::fill(right, right + frames, 0.0f);
  }
}

namespace {

// Adds PCM frames [from, from + n) with a gain that moves linearly, one step a frame.
void AddPcm(const SongPcm& pcm, int64_t from, float* left, float* right, int n, float gain, float step) {
  const int64_t total = pcm.Frames();
  const int16_t* s = pcm.samples.data();
  for (int i = 0; i < n; ++i, gain += step) {
    int64_t f = from + i;
    if (f < 0 || f >= total) continue;
    left[i] += s[2 * f] * (gain / 32768.0f);
    right[i] += s[2 * f + 1] * (gain / 32768.0f);
  }
}

}  // namespace

void Sequencer::ProduceFromPcm(float* left, float* right, int frames) {
  int64_t at = Frame();  // the position moves on only after the whole call
  while (frames > 0) {
    const int n = std::min(frames, 256);
    std::fill(left, left + n, 0.0f);
    std::fill(right, right + n, 0.0f);
    if (playing_) {
      int done = 0;
      for (; done < n && fadeInDone_ < fadeInLength_; ++done, ++fadeInDone_)
        AddPcm(*pcm_, at + done, left + done, right + done, 1, static_cast<float>(fadeInDone_) / fadeInLength_, 0);
      AddPcm(*pcm_, at + done, left + done, right + done, n - done, 1.0f, 0);
      at += n;
    }
    if (tailLeft_ > 0) {
      int m = std::min(n, tailLeft_);
      if (tailFades_)
        AddPcm(*pcm_, tailFrame_, left, right, m, static_cast<float>(tailLeft_) / tailLength_, -1.0f / tailLength_);
      else AddPcm(*pcm_, tailFrame_, left, right, m, 1.0f, 0);
      tailFrame_ += m;
      tailLeft_ -= m;
    }
    if (synthFadeLeft_ > 0) {
      int m = std::min(n, synthFadeLeft_);
      fluid_synth_write_float(synth_, m, scratchLeft_, 0, 1, scratchRight_, 0, 1);
      for (int i = 0; i < m; ++i) {
        float g = static_cast<float>(synthFadeLeft_ - i) / kFadeOut;
        left[i] += scratchLeft_[i] * g;
        right[i] += scratchRight_[i] * g;
      }
      synthFadeLeft_ -= m;
      if (synthFadeLeft_ == 0) RestSynth();
    }
    left += n;
    right += n;
    frames -= n;
  }
}

}  // namespace media
