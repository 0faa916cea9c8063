/*
 * Plays a song's events on the synthesiser by cutting each requested buffer into stretches that
 * end where the next event is due. The position is an anchor time plus the frames rendered since,
 * so it moves only through Render while playing, or when SetPosition sets a new anchor. next_ has
 * to agree with that position, or events would be repeated or lost. Nothing here takes a lock, so
 * calls must not overlap.
 */
#include "platform/music_sequencer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace media {

std::shared_ptr<const Song> Sequencer::SetSong(std::shared_ptr<const Song> song) {
  Silence();
  if (synth_ != nullptr) fluid_synth_system_reset(synth_);
  std::shared_ptr<const Song> old = std::move(song_);
  song_ = std::move(song);
  playing_ = false;
  // Comes after song_ is replaced, because the search for next_ runs over the new song's events.
  SetPosition(0);
  return old;
}

double Sequencer::Tick() const {
  if (!song_) return 0;
  return std::min<double>(song_->MicrosToTick(Micros()), song_->lengthTicks);
}

// Needs events sorted by time. An event exactly at micros counts as not yet played.
void Sequencer::SetPosition(double micros) {
  anchorMicros_ = micros;
  framesSinceAnchor_ = 0;
  next_ = 0;
  if (!song_) return;
  const auto& ev = song_->events;
  next_ = static_cast<size_t>(
      std::lower_bound(ev.begin(), ev.end(), micros, [](const MidiEvent& e, double m) { return e.micros < m; }) -
      ev.begin());
}

void Sequencer::Silence() {
  if (synth_ == nullptr) return;
  for (int ch = 0; ch < 16; ++ch) {
    // Pedals up first, or the notes would be held on by them.
    fluid_synth_cc(synth_, ch, 64, 0);
    fluid_synth_cc(synth_, ch, 66, 0);
    fluid_synth_all_notes_off(synth_, ch);
  }
}

void Sequencer::Play() {
  if (!song_ || playing_) return;
  if (Tick() >= song_->lengthTicks) return;
  Silence();
  playing_ = true;
}

void Sequencer::Stop() {
  if (!playing_) return;
  double micros = Micros();
  playing_ = false;
  Silence();
  // Keep the position where it stopped, with the same next event.
  size_t next = next_;
  // The search in here could pick an event again that Render played slightly early within its
  // margin, hence the saved index.
  SetPosition(micros);
  next_ = next;
}

void Sequencer::Seek(double tick) {
  playing_ = false;
  Silence();
  if (!song_) return;
  tick = std::clamp<double>(tick, 0, song_->lengthTicks);
  SetPosition(song_->TickToMicros(tick));
  // Events exactly at the target belong to what follows it.
  const auto& ev = song_->events;
  next_ = static_cast<size_t>(std::lower_bound(ev.begin(), ev.end(), tick,
                                               [](const MidiEvent& e, double t) { return e.tick < t; }) -
                              ev.begin());
  if (synth_ == nullptr) return;
  // Controllers and programs as the song has set them by the target point.
  for (int ch = 0; ch < 16; ++ch) {
    // Controller 121 does not reset volume, pan, bank or program, so these are set one by one. The
    // bank goes before the program change, which is what makes it take effect.
    fluid_synth_cc(synth_, ch, 121, 0);
    fluid_synth_cc(synth_, ch, 7, 100);
    fluid_synth_cc(synth_, ch, 10, 64);
    fluid_synth_cc(synth_, ch, 11, 127);
    fluid_synth_cc(synth_, ch, 0, 0);
    fluid_synth_cc(synth_, ch, 32, 0);
    fluid_synth_program_change(synth_, ch, 0);
  }
  for (size_t i = 0; i < next_; ++i) {
    uint8_t kind = ev[i].status & 0xF0;
    // Notes and key pressure are left out so that the replay makes no sound.
    if (kind != 0x80 && kind != 0x90 && kind != 0xA0) Dispatch(ev[i]);
  }
}

void Sequencer::Dispatch(const MidiEvent& e) {
  if (synth_ == nullptr) return;
  int ch = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth_, ch, e.data1);
      break;
    case 0x90:
      // In MIDI a note-on with velocity 0 is a note-off.
      if (e.data2 == 0)
        fluid_synth_noteoff(synth_, ch, e.data1);
      else
        fluid_synth_noteon(synth_, ch, e.data1, e.data2);
      break;
    case 0xA0:
      fluid_synth_key_pressure(synth_, ch, e.data1, e.data2);
      break;
    case 0xB0:
      fluid_synth_cc(synth_, ch, e.data1, e.data2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, ch, e.data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth_, ch, e.data1);
      break;
    case 0xE0:
      // Two 7-bit halves, low one first: 0 and 64 give 8192, the centre.
      fluid_synth_pitch_bend(synth_, ch, e.data1 | (e.data2 << 7));
      break;
  }
}

void Sequencer::Render(float* left, float* right, int frames) {
  int done = 0;
  while (done < frames) {
    int n = frames - done;
    if (playing_ && song_) {
      // Stop at the next event (or the end of the song) to play it on its own sample.
      double due = next_ < song_->events.size() ? song_->events[next_].micros
                                                : song_->TickToMicros(song_->lengthTicks);
      // Rounded up, so an event falls on the first frame not before its time: 1000 microseconds
      // ahead at 44100 Hz is 44.1, so 45 frames. The small subtraction keeps rounding noise from
      // adding a frame to a whole number.
      double toDue = std::ceil((due - Micros()) * rate_ / 1e6 - 1e-9);
      if (toDue < n) n = std::max(0, static_cast<int>(toDue));
    }
    if (n > 0) {
      if (synth_ != nullptr) {
        fluid_synth_write_float(synth_, n, left + done, 0, 1, right + done, 0, 1);
      } else {
        std::fill(left + done, left + done + n, 0.0f);
        std::fill(right + done, right + done + n, 0.0f);
      }
      // While stopped the synthesiser still renders, so released notes ring out, but the position
      // stands.
      if (playing_) framesSinceAnchor_ += n;
      done += n;
    }
    if (!playing_ || !song_) continue;
    // This margin is wider than the slack in toDue, so an event that left n at 0 is sure to be
    // played now; otherwise the loop would not advance.
    double now = Micros() + 1e-6;
    const auto& ev = song_->events;
    while (next_ < ev.size() && ev[next_].micros <= now) Dispatch(ev[next_++]);
    if (next_ >= ev.size() && now >= song_->TickToMicros(song_->lengthTicks)) {
      // The song ends and rests at its end, as a media device does.
      playing_ = false;
      SetPosition(song_->TickToMicros(song_->lengthTicks));
      // SetPosition would point at events lying exactly on the end, which have been played
      // already.
      next_ = ev.size();
    }
  }
}

}  // namespace media
