// Each song rendered once to PCM, in a background thread at low priority, and kept in the
// user's cache folder: FLAC files named by the content of the MIDI file and of the soundfont
// (and the synthesiser's version), so a replaced file simply makes a new entry. When a song's
// PCM is ready the mixer plays it instead of synthesising the song; until then the song is
// synthesised as it plays. When the folder cannot be written the PCM is rendered into memory
// instead and kept there for the run, as far as memory allows.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/music_pcm.h"
#include "platform/audio/music_song.h"

namespace media {

// $XDG_CACHE_HOME/soshojin, else ~/.cache/soshojin; "" when neither can be named.
std::string MusicCacheFolder();

// Frames of a song's PCM: the song from its start to its end, and the tail of its last notes.
int64_t SongPcmFrames(const Song& song, int rate);

// Renders the song as the mixer plays it from its start, alone, through a synthesiser of its
// own with the soundfont; `sink` takes the frames in order. False when the soundfont cannot be
// loaded or `cancel` became true.
bool RenderSongPcm(const std::string& soundfont, int rate, std::shared_ptr<const Song> song,
                   const std::function<bool(const int16_t* frames, int count)>& sink, const std::atomic<bool>& cancel,
                   std::string* error);

class MusicCache {
 public:
  using Warn = std::function<void(const std::string& message)>;
  enum class Source { None, Loaded, Rendered, InMemory };

  // `mixer` gets the PCM of each song it plays; it must outlive the cache. An empty folder
  // keeps every rendering in memory. `memoryBudget` bounds the bytes of PCM kept in memory;
  // a song is rendered there only while the system has four times its size available.
  static constexpr int64_t kDefaultMemoryBudget = 64 << 20;
  MusicCache(Mixer& mixer, std::string folder, Warn warn, int64_t memoryBudget = kDefaultMemoryBudget);
  ~MusicCache();  // stops the background work
  MusicCache(const MusicCache&) = delete;
  MusicCache& operator=(const MusicCache&) = delete;

  // Game thread: the mixer now plays `song`, parsed from `fileBytes`. Work on an earlier
  // song stops.
  void SongOpened(std::vector<uint8_t> fileBytes, std::shared_ptr<const Song> song);

  // Whether the last opened song has been dealt with; then *source tells whether its PCM came
  // from the folder, was rendered into it, is held in memory, or none of these.
  bool Done(Source* source);

 private:
  struct Job {
    uint64_t generation = 0;
    std::vector<uint8_t> bytes;
    std::shared_ptr<const Song> song;
  };

  void Run();
  void Process(Job& job);
  // Renders the song into memory, or finds it there; false when memory does not allow.
  bool InMemory(const std::string& name, Job& job, int64_t frames, std::shared_ptr<const SongPcm>* pcm,
                std::string* why);
  bool Current(uint64_t generation) const { return generation_.load() == generation; }
  std::string EntryName(const std::vector<uint8_t>& midi);
  void WarnOnce(const std::string& message);

  Mixer& mixer_;
  const std::string folder_;
  const std::string soundfont_;
  const int rate_;
  Warn warn_;
  uint64_t soundfontHash_ = 0;
  bool soundfontHashed_ = false;
  bool warned_ = false;
  const int64_t memoryBudget_;
  // The renderings held in memory, oldest first, by entry name; the worker's own.
  std::vector<std::pair<std::string, std::shared_ptr<const SongPcm>>> held_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool busy_ = false;
  bool hasJob_ = false;
  Job job_;
  Source lastSource_ = Source::None;
  std::atomic<uint64_t> generation_{0};
  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

}  // namespace media
