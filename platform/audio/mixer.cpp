/*
 * Mixes the sound effects, one sound from memory and the song into 16-bit stereo, with the work
 * split between a game thread and an audio thread. Calls such as PlayWave become Ops that Push
 * queues under the mutex; Render takes the queue, applies it in order, mixes, and publishes the
 * voices' states with the number of the last change they cover. Until that number catches up,
 * state queries answer with the prediction stored at the push. Sounds and songs that go out of use
 * travel back through retiring_ and retired_, so that the game thread frees them.
 */
#include "platform/audio/mixer.h"

#if SOSHOJIN_FLUIDSYNTH
#include <fluidsynth.h>
#else
#include "platform/audio/no_synth.h"
#endif

#include <algorithm>
#include <cmath>

namespace media {

namespace {

constexpr int kBlock = 256;
constexpr double kSynthGain = 0.25;  // the music sits under the effects
constexpr int kQuietSeconds = 2;     // the reverb's tail after the last voice

void SilenceFluidLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // FluidSynth's own messages would repeat what the one warning line says.
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

}  // namespace

Mixer::Mixer(int rate) : rate_(rate), sequencer_(nullptr, rate) {
  // Room for 64 entries up front keeps ordinary pushes from allocating, above all on the audio
  // thread.
  pending_.reserve(64);
  work_.reserve(64);
  retired_.reserve(64);
  retiring_.reserve(64);
}

Mixer::~Mixer() {
  // The sequencer was given the synthesiser, so it is first replaced by one without any. The
  // settings go last because a synthesiser needs them until it is deleted.
  sequencer_ = Sequencer(nullptr, rate_);
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
}

// The new synthesiser is created and its soundfont loaded before the current one is touched, so a
// failure leaves the old one in use. `error` is written on failure and must not be null.
bool Mixer::LoadSoundfont(const std::string& path, std::string* error) {
  SilenceFluidLog();
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) {
    *error = "FluidSynth cannot start";
    return false;
  }
  fluid_settings_setnum(settings, "synth.sample-rate", rate_);
  fluid_settings_setnum(settings, "synth.gain", kSynthGain);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // Only the instruments the songs use are read from the soundfont (a GM soundfont holds
  // some 140 MB of samples; a song needs a few of them).
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    *error = "FluidSynth cannot start";
    return false;
  }
  int id = fluid_synth_sfload(synth, path.c_str(), 1);
  if (id == FLUID_FAILED) {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    *error = "the soundfont '" + path + "' cannot be loaded";
    return false;
  }
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
  settings_ = settings;
  synth_ = synth;
  soundfontId_ = id;
  soundfontPath_ = path;
  std::lock_guard<std::mutex> lock(pinMutex_);
  // These pins belonged to the synthesiser just deleted, so they are forgotten rather than
  // unpinned.
  pinned_.clear();
  pinnedFor_ = nullptr;
  std::shared_ptr<const Song> song = sequencer_.SetSong(nullptr);
  sequencer_ = Sequencer(synth_, rate_);
  sequencer_.SetRestartEffects(restartEffects_);
  sequencer_.SetSong(std::move(song));
  return true;
}

// ---- game thread ----

void Mixer::PrepareInstruments(const Song& song) {
  if (synth_ == nullptr) return;
  // Bank and program of each channel as the song selects them, with the defaults that a
  // seek restores: piano, and the standard kit on the drum channel.
  std::vector<std::pair<int, int>> used = {{0, 0}, {128, 0}};
  int bank[16] = {};
  for (const MidiEvent& e : song.events) {
    int ch = e.status & 0x0F;
    // A bank select only affects the channel's later program changes. Channel 9 takes bank 128
    // regardless: program 8 there gives (128, 8).
    if ((e.status & 0xF0) == 0xB0 && e.data1 == 0) bank[ch] = e.data2;
    if ((e.status & 0xF0) == 0xC0) used.emplace_back(ch == 9 ? 128 : bank[ch], e.data1);
  }
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::vector<std::pair<int, int>> pinned;
  // The new presets are pinned before the old ones are released, so instruments shared by both
  // songs stay loaded.
  for (auto [b, p] : used) {
    // A preset the soundfont lacks falls back like FluidSynth's own selection does.
    if (fluid_synth_pin_preset(synth_, soundfontId_, b, p) == FLUID_OK) pinned.emplace_back(b, p);
    else if (b != 128 && fluid_synth_pin_preset(synth_, soundfontId_, 0, p) == FLUID_OK) pinned.emplace_back(0, p);
  }
  // Sorted again, since a fallback to bank 0 can append a pair out of order and the binary search
  // below relies on the order.
  std::sort(pinned.begin(), pinned.end());
  std::lock_guard<std::mutex> lock(pinMutex_);
  pinnedFor_ = &song;
  // The previous song's instruments stay in memory only while its channels still use them.
  for (auto [b, p] : pinned_)
    if (!std::binary_search(pinned.begin(), pinned.end(), std::make_pair(b, p)))
      fluid_synth_unpin_preset(synth_, soundfontId_, b, p);
  pinned_ = std::move(pinned);
}

void Mixer::ReleaseInstruments(const Song* song) {
  if (synth_ == nullptr) return;
  std::lock_guard<std::mutex> lock(pinMutex_);
  // A release that arrives after another song was prepared is ignored; it would unpin that song's
  // instruments.
  if (song != pinnedFor_) return;
  // The synthesiser's channels let go of their instruments once the PCM has taken over, and
  // it is not reset again until the next song has pinned its own.
  for (auto [b, p] : pinned_) fluid_synth_unpin_preset(synth_, soundfontId_, b, p);
  pinned_.clear();
}

void Mixer::Push(Op op, VoiceState* predicted, uint64_t* predictedSeq, VoiceState prediction) {
  if (unrendered_) {
    // No audio thread takes the change: its prediction is the state for good.
    ++pushed_;
    if (predicted != nullptr) {
      *predicted = prediction;
      *predictedSeq = pushed_;
    }
    return;
  }
  FreeRetired();
  {
    // Queueing the op, counting it and storing its prediction share one lock, so the count that
    // Render reads covers exactly the ops it takes.
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(op));
    ++pushed_;
    if (predicted != nullptr) {
      *predicted = prediction;
      *predictedSeq = pushed_;
    }
  }
  if (wake_) wake_();
}

// The caller holds the mutex. If a voice's last change is number 7, a published 6 yields the
// prediction and a published 7 the real state.
VoiceState Mixer::Known(const VoiceState& published, const VoiceState& predicted, uint64_t predictedSeq) const {
  // Until the audio thread has taken the last change, the change itself tells the state.
  return publishedSeq_ >= predictedSeq ? published : predicted;
}

void Mixer::FreeRetired() {
  // Declared outside the lock's scope, so the objects are destroyed after the mutex is released
  // and Render need not wait for that.
  std::vector<std::shared_ptr<const void>> dead;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (retired_.empty()) return;
    dead.swap(retired_);
    retired_.reserve(64);
  }
}

int Mixer::AddWave(std::shared_ptr<const Sound> sound) {
  int slot = -1;
  for (int i = 0; i < kMaxWaves && slot < 0; ++i)
    if (!slotUsed_[i]) slot = i;
  if (slot < 0) return -1;
  // The slot is taken at once on this side, though the sound reaches its voice later. Ops run in
  // order, so a reused slot sees its removal first.
  slotUsed_[slot] = true;
  Op op = MakeOp(OpKind::AddWave);
  op.slot = slot;
  op.sound = std::move(sound);
  Push(std::move(op), &predictedWave_[slot], &predictedWaveSeq_[slot], {false, 0});
  return slot;
}

void Mixer::RemoveWave(int slot) {
  if (slot < 0 || slot >= kMaxWaves || !slotUsed_[slot]) return;
  slotUsed_[slot] = false;
  Op op = MakeOp(OpKind::RemoveWave);
  op.slot = slot;
  Push(std::move(op), &predictedWave_[slot], &predictedWaveSeq_[slot], {false, 0});
}

void Mixer::PlayWave(int slot, int64_t fromFrame) {
  if (slot < 0 || slot >= kMaxWaves || !slotUsed_[slot]) return;
  Op op = MakeOp(OpKind::PlayWave);
  op.slot = slot;
  op.frame = fromFrame;
  Push(std::move(op), &predictedWave_[slot], &predictedWaveSeq_[slot], {true, static_cast<double>(fromFrame)});
}

void Mixer::StopWave(int slot) {
  if (slot < 0 || slot >= kMaxWaves || !slotUsed_[slot]) return;
  // Read before Push replaces the prediction, and outside the lock, since WaveState locks the
  // mutex itself.
  VoiceState now = WaveState(slot);
  Op op = MakeOp(OpKind::StopWave);
  op.slot = slot;
  Push(std::move(op), &predictedWave_[slot], &predictedWaveSeq_[slot], {false, now.position});
}

void Mixer::SeekWave(int slot, int64_t frame) {
  if (slot < 0 || slot >= kMaxWaves || !slotUsed_[slot]) return;
  Op op = MakeOp(OpKind::SeekWave);
  op.slot = slot;
  op.frame = frame;
  Push(std::move(op), &predictedWave_[slot], &predictedWaveSeq_[slot], {false, static_cast<double>(frame)});
}

VoiceState Mixer::WaveState(int slot) {
  if (slot < 0 || slot >= kMaxWaves) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  return Known(publishedWave_[slot], predictedWave_[slot], predictedWaveSeq_[slot]);
}

bool Mixer::PlayMemory(std::shared_ptr<const Sound> sound) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only one such sound runs at a time: started 3 and done 2 mean that sound 3 is still queued
    // or playing.
    if (memoryStarted_ != memoryDone_) return false;
  }
  ++memoryStarted_;
  Op op = MakeOp(OpKind::PlayMemory);
  op.generation = memoryStarted_;
  op.sound = std::move(sound);
  Push(std::move(op), nullptr, nullptr, {});
  return true;
}

void Mixer::SetSong(std::shared_ptr<const Song> song) {
  Op op = MakeOp(OpKind::SetSong);
  op.song = std::move(song);
  Push(std::move(op), &predictedSong_, &predictedSongSeq_, {false, 0});
}

void Mixer::PlaySong() {
  VoiceState now = SongState();
  Op op = MakeOp(OpKind::PlaySong);
  Push(std::move(op), &predictedSong_, &predictedSongSeq_, {true, now.position});
}

void Mixer::StopSong() {
  VoiceState now = SongState();
  Op op = MakeOp(OpKind::StopSong);
  Push(std::move(op), &predictedSong_, &predictedSongSeq_, {false, now.position});
}

void Mixer::SeekSong(double tick) {
  Op op = MakeOp(OpKind::SeekSong);
  op.tick = tick;
  Push(std::move(op), &predictedSong_, &predictedSongSeq_, {false, tick});
}

VoiceState Mixer::SongState() {
  std::lock_guard<std::mutex> lock(mutex_);
  return Known(publishedSong_, predictedSong_, predictedSongSeq_);
}

void Mixer::SetSongPcm(std::shared_ptr<const Song> song, std::shared_ptr<const SongPcm> pcm) {
  Op op = MakeOp(OpKind::SetSongPcm);
  op.song = std::move(song);
  op.pcm = std::move(pcm);
  Push(std::move(op), nullptr, nullptr, {});
}

bool Mixer::SongFromPcm() {
  std::lock_guard<std::mutex> lock(mutex_);
  return publishedFromPcm_;
}

bool Mixer::Idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The queue must be empty too, since a sound waiting there does not show in the published flag
  // yet.
  return publishedQuiet_ && pending_.empty();
}

// ---- audio thread ----

void Mixer::Retire(std::shared_ptr<const void> p) {
  // The reference is parked, not dropped: dropping the last one would free memory in the middle of
  // rendering.
  if (p) retiring_.push_back(std::move(p));
}

void Mixer::Apply(Op& op) {
  switch (op.kind) {
    case OpKind::AddWave:
      Retire(std::move(voices_[op.slot].sound));
      voices_[op.slot] = Voice{std::move(op.sound), 0, false};
      break;
    case OpKind::RemoveWave:
      Retire(std::move(voices_[op.slot].sound));
      voices_[op.slot] = Voice{};
      break;
    case OpKind::PlayWave:
      voices_[op.slot].position = op.frame;
      voices_[op.slot].playing = voices_[op.slot].sound != nullptr;
      break;
    case OpKind::StopWave: voices_[op.slot].playing = false; break;
    case OpKind::SeekWave:
      voices_[op.slot].position = op.frame;
      voices_[op.slot].playing = false;
      break;
    case OpKind::PlayMemory:
      Retire(std::move(memoryVoice_.sound));
      memoryVoice_ = Voice{std::move(op.sound), 0, false};
      memoryVoice_.playing = memoryVoice_.sound != nullptr && memoryVoice_.sound->FrameCount() > 0;
      memoryGeneration_ = op.generation;
      break;
    case OpKind::SetSong:
      Retire(sequencer_.SetSong(std::move(op.song)));
      Retire(sequencer_.TakeRetiredPcm());
      break;
    case OpKind::SetSongPcm:
      // The PCM is offered only while its song is still the current one, as another may have been
      // set in the meantime; refused PCM is retired below.
      if (op.song.get() == sequencer_.CurrentSong() && sequencer_.SetPcm(op.pcm)) op.pcm.reset();
      break;
    case OpKind::PlaySong: sequencer_.Play(); break;
    case OpKind::StopSong: sequencer_.Stop(); break;
    case OpKind::SeekSong: sequencer_.Seek(op.tick); break;
  }
  // References moved away above are null here and are skipped. The rest is parked, so that
  // clearing work_ does not free a sound or song.
  Retire(std::move(op.sound));
  Retire(std::move(op.song));
  Retire(std::move(op.pcm));
}

namespace {

// Adds the voice's next frames into the mix; it stops at the end of its sound.
void MixVoice(int64_t& position, bool& playing, const Sound* sound, float* left, float* right, int frames, float gain) {
  if (!playing || sound == nullptr) return;
  int64_t total = static_cast<int64_t>(sound->FrameCount());
  // With 100 frames left and 256 asked for, n is 100 and the voice ends. A position past the end
  // makes n negative: nothing is mixed, the position stays and the voice stops.
  int64_t n = std::min<int64_t>(frames, total - position);
  const int16_t* s = sound->samples.data() + 2 * position;
  for (int64_t i = 0; i < n; ++i) {
    left[i] += s[2 * i] * (gain / 32768.0f);
    right[i] += s[2 * i + 1] * (gain / 32768.0f);
  }
  position += std::max<int64_t>(n, 0);
  if (position >= total) playing = false;
}

}  // namespace

void Mixer::Render(int16_t* out, int frames) {
  uint64_t appliedSeq;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_.swap(pending_);
    // Changes pushed while this call mixes get higher numbers, so their predictions hold until a
    // later call.
    appliedSeq = pushed_;
  }
  for (Op& op : work_) Apply(op);
  work_.clear();

  float left[kBlock], right[kBlock];
  // At the full volumes nothing is multiplied: the mix keeps its bits.
  const float music = musicGain_;
  const float waveGain = effectGain_ == 1.0f ? kWaveGain : kWaveGain * effectGain_;
  int done = 0;
  while (done < frames) {
    int n = std::min(kBlock, frames - done);
    // The sequencer fills the block first and the voices add to it, so the music gain has to be
    // applied in between to leave the effects alone.
    sequencer_.Render(left, right, n);
    if (music != 1.0f) {
      for (int i = 0; i < n; ++i) {
        left[i] *= music;
        right[i] *= music;
      }
    }
    for (Voice& v : voices_) MixVoice(v.position, v.playing, v.sound.get(), left, right, n, waveGain);
    MixVoice(memoryVoice_.position, memoryVoice_.playing, memoryVoice_.sound.get(), left, right, n, waveGain);
    int16_t* o = out + 2 * done;
    for (int i = 0; i < n; ++i) {
      // The upper limit lies one step below 1, so full scale becomes 32767; 32768 would not fit a
      // 16-bit sample. -1 maps to -32768.
      o[2 * i] = static_cast<int16_t>(std::lrint(std::clamp(left[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
      o[2 * i + 1] = static_cast<int16_t>(std::lrint(std::clamp(right[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    }
    done += n;
  }
  bool sounding = memoryVoice_.playing || sequencer_.Sounding();
  for (const Voice& v : voices_) sounding = sounding || v.playing;
  // A sounding voice restarts the count. At 44100 frames a second the mixer is quiet after 88200
  // silent frames.
  quietFrames_ = sounding ? 0 : quietFrames_ + frames;

  // States and change number are published under one lock, so a query cannot pair a new number
  // with an old state.
  std::lock_guard<std::mutex> lock(mutex_);
  publishedQuiet_ = quietFrames_ >= static_cast<int64_t>(kQuietSeconds) * rate_;
  publishedFromPcm_ = sequencer_.FromPcm();
  for (int i = 0; i < kMaxWaves; ++i)
    publishedWave_[i] = {voices_[i].playing, static_cast<double>(voices_[i].position)};
  publishedSong_ = {sequencer_.Playing(), sequencer_.Tick()};
  // A sound still in the queue has not set memoryGeneration_ yet, so the present silence is not
  // taken for its end.
  if (!memoryVoice_.playing) memoryDone_ = memoryGeneration_;
  publishedSeq_ = appliedSeq;
  for (auto& p : retiring_) retired_.push_back(std::move(p));
  retiring_.clear();
}

}  // namespace media
