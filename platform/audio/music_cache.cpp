#include "platform/audio/music_cache.h"

#include <fluidsynth.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/music_flac.h"
#include "platform/core/user_folders.h"

namespace media {

namespace {

// Bumped whenever the mixer's music would come out differently (gain, settings, format).
constexpr const char* kRenderVersion = "music-pcm-1";
constexpr double kTailSeconds = 3.0;
constexpr int kRenderBlock = 4096;

// XXH3 over everything added, for naming cache entries (not for security).
class Hash64 {
 public:
  Hash64() { XXH3_64bits_reset(&state_); }
  void Add(const uint8_t* p, size_t n) { XXH3_64bits_update(&state_, p, n); }
  void Add(const std::string& s) { Add(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
  void Word(uint64_t w) { Add(reinterpret_cast<const uint8_t*>(&w), sizeof w); }
  uint64_t Final() const { return XXH3_64bits_digest(&state_); }

 private:
  XXH3_state_t state_;
};

bool HashFile(const std::string& path, const std::atomic<bool>& cancel, uint64_t* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  Hash64 hash;
  std::vector<char> buffer(1 << 20);
  while (in) {
    if (cancel.load()) return false;
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    hash.Add(reinterpret_cast<const uint8_t*>(buffer.data()), static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return false;
  *out = hash.Final();
  return true;
}

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// Bytes the system can still hand out without swapping, from /proc/meminfo; -1 when unknown.
int64_t MemoryAvailable() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  int64_t kib;
  while (in >> key >> kib) {
    if (key == "MemAvailable:") return kib * 1024;
    in.ignore(1 << 10, '\n');
  }
  return -1;
}

int64_t PcmBytes(const SongPcm& pcm) { return static_cast<int64_t>(pcm.samples.size() * sizeof(int16_t)); }

// The rendering gives way to everything else, yet still moves on while the machine is busy.
void LowerThisThreadsPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19); }

}  // namespace

std::string MusicCacheFolder() { return plat::UserCacheFolder(); }

int64_t SongPcmFrames(const Song& song, int rate) {
  double end = song.TickToMicros(song.lengthTicks) * rate / 1e6;
  return static_cast<int64_t>(std::ceil(end - 1e-9)) + static_cast<int64_t>(kTailSeconds * rate);
}

bool RenderSongPcm(const std::string& soundfont, int rate, std::shared_ptr<const Song> song,
                   const std::function<bool(const int16_t* frames, int count)>& sink, const std::atomic<bool>& cancel,
                   std::string* error) {
  // The same mixer as the game's, with nothing but the song: what it puts out is the PCM.
  Mixer mixer(rate);
  mixer.SetReproducibleSongStarts(true);
  if (!mixer.LoadSoundfont(soundfont, error)) return false;
  mixer.PrepareInstruments(*song);
  int64_t total = SongPcmFrames(*song, rate);
  mixer.SetSong(std::move(song));
  mixer.PlaySong();
  std::vector<int16_t> block(2 * kRenderBlock);
  for (int64_t done = 0; done < total;) {
    if (cancel.load()) {
      *error = "cancelled";
      return false;
    }
    int n = static_cast<int>(std::min<int64_t>(kRenderBlock, total - done));
    mixer.Render(block.data(), n);
    if (!sink(block.data(), n)) {
      *error = "the file could not be written";
      return false;
    }
    done += n;
  }
  return true;
}

MusicCache::MusicCache(Mixer& mixer, std::string folder, Warn warn, int64_t memoryBudget)
    : mixer_(mixer),
      folder_(std::move(folder)),
      soundfont_(mixer.SoundfontPath()),
      rate_(mixer.Rate()),
      warn_(std::move(warn)),
      memoryBudget_(memoryBudget) {
  thread_ = std::thread([this] { Run(); });
}

MusicCache::~MusicCache() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    cancel_ = true;
    ++generation_;
  }
  wake_.notify_all();
  thread_.join();
}

void MusicCache::SongOpened(std::vector<uint8_t> fileBytes, std::shared_ptr<const Song> song) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_.generation = ++generation_;
    job_.bytes = std::move(fileBytes);
    job_.song = std::move(song);
    hasJob_ = true;
    cancel_ = true;  // the song being worked on is no longer the one that plays
  }
  wake_.notify_all();
}

bool MusicCache::Done(Source* source) {
  std::lock_guard<std::mutex> lock(mutex_);
  *source = lastSource_;
  return !hasJob_ && !busy_;
}

void MusicCache::WarnOnce(const std::string& message) {
  if (warned_ || !warn_) return;
  warned_ = true;
  warn_(message);
}

std::string MusicCache::EntryName(const std::vector<uint8_t>& midi) {
  Hash64 context;
  context.Add(kRenderVersion);
  context.Add(fluid_version_str());
  context.Add(std::to_string(rate_));
  context.Word(soundfontHash_);
  Hash64 song;
  song.Add(midi.data(), midi.size());
  return Hex(song.Final()) + "-" + Hex(context.Final()) + ".flac";
}

void MusicCache::Run() {
  LowerThisThreadsPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || hasJob_; });
    if (stop_) return;
    Job job = std::move(job_);
    job_ = Job{};
    hasJob_ = false;
    busy_ = true;
    cancel_ = false;
    lock.unlock();
    Process(job);
    job = Job{};  // the song and its PCM go before the next one comes
    lock.lock();
    busy_ = false;
    wake_.notify_all();
  }
}

bool MusicCache::InMemory(const std::string& name, Job& job, int64_t frames, std::shared_ptr<const SongPcm>* pcm,
                          std::string* why) {
  for (auto it = held_.begin(); it != held_.end(); ++it) {
    if (it->first != name) continue;
    // Found: it becomes the newest.
    auto entry = std::move(*it);
    held_.erase(it);
    *pcm = entry.second;
    held_.push_back(std::move(entry));
    return true;
  }
  const int64_t bytes = frames * 2 * static_cast<int64_t>(sizeof(int16_t));
  // The oldest renderings make room; the one that plays now is not among them.
  int64_t kept = 0;
  for (const auto& h : held_) kept += PcmBytes(*h.second);
  while (!held_.empty() && kept + bytes > memoryBudget_) {
    kept -= PcmBytes(*held_.front().second);
    held_.erase(held_.begin());
  }
  const int64_t available = MemoryAvailable();
  if (bytes > memoryBudget_ || (available >= 0 && available < 4 * bytes)) {
    *why = "not enough memory to hold it";
    return false;
  }
  auto rendered = std::make_shared<SongPcm>();
  rendered->rate = rate_;
  rendered->samples.reserve(static_cast<size_t>(frames) * 2);
  const bool done = RenderSongPcm(
      soundfont_, rate_, job.song,
      [&](const int16_t* f, int n) {
        rendered->samples.insert(rendered->samples.end(), f, f + 2 * n);
        return true;
      },
      cancel_, why);
  malloc_trim(0);  // what the rendering synthesiser held
  if (!done) return false;
  held_.emplace_back(name, rendered);
  *pcm = std::move(rendered);
  return true;
}

void MusicCache::Process(Job& job) {
  namespace fs = std::filesystem;
  Source source = Source::None;
  auto finish = [&] {
    std::lock_guard<std::mutex> lock(mutex_);
    lastSource_ = source;
  };
  if (soundfont_.empty()) return finish();
  if (!soundfontHashed_) {
    if (!HashFile(soundfont_, cancel_, &soundfontHash_)) {
      if (!cancel_.load())
        WarnOnce("cannot read the soundfont '" + soundfont_ +
                 "' for the music cache; the music is synthesised as it plays");
      return finish();
    }
    soundfontHashed_ = true;
  }
  const std::string name = EntryName(job.bytes);
  const int64_t frames = SongPcmFrames(*job.song, rate_);
  std::shared_ptr<const SongPcm> pcm;
  std::string why;
  // Why the folder could not take the rendering; empty while it can.
  std::string unwritable = folder_.empty() ? std::string("no cache folder") : std::string();
  if (unwritable.empty()) {
    const fs::path entry = fs::path(folder_) / name;
    auto read = std::make_shared<SongPcm>();
    std::error_code ec;
    if (fs::is_regular_file(entry, ec) && ReadFlac(entry.string(), rate_, frames, read.get(), &why)) {
      source = Source::Loaded;
      pcm = std::move(read);
    } else {
      // Missing or damaged: rendered afresh, into a file of its own until it is whole.
      fs::remove(entry, ec);
      fs::create_directories(folder_, ec);
      const fs::path part = entry.string() + ".part" + std::to_string(::getpid());
      FlacWriter writer;
      if (!writer.Open(part.string(), rate_, frames, &why)) {
        unwritable = ec ? ec.message() : why;
      } else {
        bool rendered = RenderSongPcm(
            soundfont_, rate_, job.song, [&](const int16_t* f, int n) { return writer.Write(f, n); }, cancel_, &why);
        bool written = writer.Close() && rendered;
        malloc_trim(0);  // what the rendering synthesiser held
        if (written) fs::rename(part, entry, ec);
        if (!written || ec) {
          if (written) {
            // Rendered, but the entry's place is taken (a folder there, say).
            std::error_code kind;
            why = "'" + entry.filename().string() + "' cannot be put in place: " +
                  (fs::is_directory(entry, kind) ? std::string("a folder stands there") : ec.message());
          }
          fs::remove(part, ec);
          if (cancel_.load()) return finish();
          unwritable = why;
        } else {
          // Read back from the file: what plays is what the next run finds.
          if (!ReadFlac(entry.string(), rate_, frames, read.get(), &why)) return finish();
          source = Source::Rendered;
          pcm = std::move(read);
        }
      }
    }
  }
  if (!unwritable.empty()) {
    // The same PCM as the file would give back (FLAC keeps every bit), held for the run.
    std::string memoryWhy;
    const bool held = InMemory(name, job, frames, &pcm, &memoryWhy);
    if (!held && cancel_.load()) return finish();
    const std::string where = folder_.empty() ? std::string("no cache folder")
                                              : "cannot write the music cache in '" + folder_ + "'";
    const std::string cause = folder_.empty() ? std::string() : " (" + unwritable + ")";
    if (held) WarnOnce(where + cause + "; the music is rendered into memory for this run");
    else WarnOnce(where + cause + "; " + memoryWhy + ", the music is synthesised as it plays");
    if (!held) return finish();
    source = Source::InMemory;
  }
  if (!Current(job.generation)) return finish();
  mixer_.SetSongPcm(job.song, std::move(pcm));
  // Once the audio thread plays from the PCM, the song's instruments may leave memory.
  for (int i = 0; i < 100 && Current(job.generation) && !mixer_.SongFromPcm(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (Current(job.generation) && mixer_.SongFromPcm()) {
    mixer_.ReleaseInstruments(job.song.get());
    // The synthesiser rests once its fade is over; the memory of its samples, freed in many
    // pieces, goes back to the system only when asked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    malloc_trim(0);
  }
  finish();
}

}  // namespace media
