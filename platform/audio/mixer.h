// The real-time mix: wave channels, the memory-wave player and the music, into one
// 16-bit stereo stream. The game's thread queues changes and reads positions under a short
// lock; the audio thread (or the headless clock) renders without holding it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/music_sequencer.h"
#include "platform/audio/music_song.h"
#include "platform/audio/wav_data.h"

typedef struct _fluid_hashtable_t fluid_settings_t;

namespace media {

struct VoiceState {
  bool playing = false;
  double position = 0;  // frames of a wave, ticks of the song
};

class Mixer {
 public:
  static constexpr int kMaxWaves = 32;
  static constexpr float kWaveGain = 0.6f;  // several effects at once (a boss blast) stay below -1 dBFS

  explicit Mixer(int rate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int Rate() const { return rate_; }
  // Loads a soundfont into a new synthesiser; only before rendering starts.
  bool LoadSoundfont(const std::string& path, std::string* error);
  bool HasSynth() const { return synth_ != nullptr; }
  const std::string& SoundfontPath() const { return soundfontPath_; }
  // Before rendering starts: a song started from its beginning always sounds the same, the
  // synthesiser's effects being restarted with it, so that a rendering of it matches.
  void SetReproducibleSongStarts(bool on) {
    restartEffects_ = on;
    sequencer_.SetRestartEffects(on);
  }
  // Game thread: loads the samples of every instrument the song uses, so that the audio
  // thread never reads the soundfont when the song changes program; lets go of the others.
  void PrepareInstruments(const Song& song);
  // Any thread, once `song` plays from its PCM: the synthesiser may let go of every
  // instrument. Nothing happens when another song's instruments were prepared since.
  void ReleaseInstruments(const Song* song);

  // Game thread. A wave slot holds one sound at the mixer's rate.
  int AddWave(std::shared_ptr<const Sound> sound);  // -1 when every slot is taken
  void RemoveWave(int slot);
  void PlayWave(int slot, int64_t fromFrame);  // restarts the slot's sound there
  void StopWave(int slot);
  void SeekWave(int slot, int64_t frame);  // stops there
  VoiceState WaveState(int slot);

  // Plays a sound over everything else, unless the previous one still plays (returns false).
  bool PlayMemory(std::shared_ptr<const Sound> sound);

  void SetSong(std::shared_ptr<const Song> song);  // nullptr: no song
  void PlaySong();
  void StopSong();
  void SeekSong(double tick);
  VoiceState SongState();
  // From the next block the song plays from `pcm` (its own rendering), if it is still the
  // current song; otherwise nothing changes. Any thread.
  void SetSongPcm(std::shared_ptr<const Song> song, std::shared_ptr<const SongPcm> pcm);
  // Whether the song plays from its PCM (as the audio thread last said).
  bool SongFromPcm();

  // Before anything is queued: nothing will ever render this mixer (a window without an audio
  // device). Changes then only move the game thread's view of the voices, which is all a
  // render-less mixer ever answers from, instead of piling up for an audio thread.
  void SetUnrendered(bool on) { unrendered_ = on; }

  // Called (on the calling thread) after every change is queued: the audio device, paused
  // while nothing sounds, must run again.
  void SetWakeHandler(std::function<void()> wake) { wake_ = std::move(wake); }
  // Audio thread, after Render: nothing has sounded for a while and no change waits.
  bool Idle();

  // Any thread: the player's volumes, 0 silent to 1 as the game made them (the default).
  void SetGains(float music, float effects) {
    musicGain_ = music;
    effectGain_ = effects;
  }

  // Audio thread: the next `frames` stereo frames of the mix.
  void Render(int16_t* out, int frames);

 private:
  enum class OpKind {
    AddWave,
    RemoveWave,
    PlayWave,
    StopWave,
    SeekWave,
    PlayMemory,
    SetSong,
    PlaySong,
    StopSong,
    SeekSong,
    SetSongPcm
  };
  struct Op {
    OpKind kind = OpKind::AddWave;
    int slot = 0;
    int64_t frame = 0;
    double tick = 0;
    uint32_t generation = 0;
    std::shared_ptr<const Sound> sound;
    std::shared_ptr<const Song> song;
    std::shared_ptr<const SongPcm> pcm;
  };
  static Op MakeOp(OpKind kind) {
    Op op;
    op.kind = kind;
    return op;
  }
  struct Voice {
    std::shared_ptr<const Sound> sound;
    int64_t position = 0;
    bool playing = false;
  };

  void Push(Op op, VoiceState* predicted, uint64_t* predictedSeq, VoiceState prediction);
  VoiceState Known(const VoiceState& published, const VoiceState& predicted, uint64_t predictedSeq) const;
  void Apply(Op& op);
  void Retire(std::shared_ptr<const void> p);
  void FreeRetired();

  const int rate_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int soundfontId_ = -1;
  std::string soundfontPath_;
  bool restartEffects_ = false;
  std::mutex pinMutex_;
  std::vector<std::pair<int, int>> pinned_;  // bank and program, under pinMutex_
  const Song* pinnedFor_ = nullptr;
  std::function<void()> wake_;
  bool unrendered_ = false;

  // Shared between the threads, under mutex_.
  std::mutex mutex_;
  std::vector<Op> pending_;
  uint64_t pushed_ = 0;
  uint64_t publishedSeq_ = 0;
  VoiceState publishedWave_[kMaxWaves];
  VoiceState publishedSong_;
  uint32_t memoryDone_ = 0;
  bool publishedQuiet_ = false;
  bool publishedFromPcm_ = false;
  std::vector<std::shared_ptr<const void>> retired_;

  // The game thread's own view.
  bool slotUsed_[kMaxWaves] = {};
  VoiceState predictedWave_[kMaxWaves];
  uint64_t predictedWaveSeq_[kMaxWaves] = {};
  VoiceState predictedSong_;
  uint64_t predictedSongSeq_ = 0;
  uint32_t memoryStarted_ = 0;

  // The audio thread's own.
  std::vector<Op> work_;
  std::vector<std::shared_ptr<const void>> retiring_;
  Voice voices_[kMaxWaves];
  Voice memoryVoice_;
  uint32_t memoryGeneration_ = 0;
  std::atomic<float> musicGain_{1.0f};
  std::atomic<float> effectGain_{1.0f};
  int64_t quietFrames_ = 0;  // frames rendered since anything last sounded
  Sequencer sequencer_;
};

}  // namespace media
