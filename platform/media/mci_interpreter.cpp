/*
 * Carries out text commands such as "open", "play" and "status" by driving the mixer. Send splits
 * a command, checks its form, finds the channel by alias and calls the method for the verb, whose
 * kMci code is the answer. Channels are stored under the lower-case alias; a wave owns a mixer
 * slot, while music uses the mixer's one song, which musicOpen_ marks as taken. Positions come in
 * the channel's time format and go through ToNative to ticks or sample frames, and back through
 * FromNative for replies.
 */
#include "platform/media/mci_interpreter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/ascii_text.h"
#include "platform/files/final_path.h"
#include "platform/files/whole_file.h"

namespace media {

namespace {

std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : command) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      // The word may just have been moved from, which leaves its content unspecified; clearing
      // makes it a known empty string.
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// A position: decimal digits only, at most nine of them.
bool ParsePosition(const std::string& text, long long& value) {
  // The limit keeps the value at or below 999999999. value may be partly filled when a later
  // character fails, so it counts only when the result is true.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  return true;
}

// tail must be given in lower case, as only the end of s is folded: "SONG.MID" matches ".mid".
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && plat::AsciiLower(s.substr(s.size() - tail.size())) == tail;
}

}  // namespace

// A check on the text alone, with both slashes as separators: "a/../b" and "a\..\b" are refused,
// but "a..b/c" passes because only a whole part equal to ".." counts. Links are left to
// ResolveInsideFolder.
bool IsDataRelativePath(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // With <= an empty part after a trailing separator is still visited; the last part sets start to
  // size + 1, which ends the loop.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool ResolveInsideFolder(const std::string& folder, const std::string& name, std::string* path) {
  *path = folder + "/" + name;
  std::string base, full;
  bool inside = true;
  if (plat::FinalPath(folder, &base) && plat::FinalPath(*path, &full)) {
    // The file actually opened is the resolved one, so that what was checked is what is read.
    // A folder at the root of a drive ("/", "C:/") ends in the separator already.
    if (base.back() != '/') base += '/';
    // The separator at the end of base keeps a sibling from matching: for "/data/", "/data2/x"
    // differs at the sixth character. The size test refuses the folder itself.
    inside = full.size() > base.size() && full.compare(0, base.size(), base) == 0;
    if (inside) *path = full;
  }
  // Nothing there to resolve: the open fails and says so.
  return inside;
}

Interpreter::Interpreter(Mixer& mixer, std::string dataDir, Warn warn)
    : mixer_(mixer), dataDir_(std::move(dataDir)), warn_(std::move(warn)) {}

// Closing channels calls the mixer, so the mixer must still be alive here.
Interpreter::~Interpreter() { CloseAll(); }

// Close erases the entry it is given, so taking the first one each time empties the map without
// holding an iterator across an erase.
void Interpreter::CloseAll() {
  while (!channels_.empty()) Close(channels_.begin()->first);
}

// The key, not the message, decides what counts as a repeat, so a file that is tried again and
// again is reported once.
void Interpreter::WarnOnce(const std::string& key, const std::string& message) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  if (warn_) warn_(message);
}

Interpreter::Channel* Interpreter::Find(const std::string& alias) {
  auto it = channels_.find(plat::AsciiLower(alias));
  return it == channels_.end() ? nullptr : &it->second;
}

// "status ALIAS position", as LoopMusic sends it every frame: the same answer as the general
// path below, without splitting the command into words.
bool Interpreter::QuickPositionStatus(const std::string& command, std::string* reply, int replyLen, int* result) {
  static const char kVerb[] = "status ", kWhat[] = " position";
  const size_t verb = sizeof kVerb - 1, what = sizeof kWhat - 1;
  // At least one character must be left for the alias. The comparison minds letter case, so
  // "STATUS a position" simply takes the general path.
  if (command.size() <= verb + what || command.compare(0, verb, kVerb) != 0 ||
      command.compare(command.size() - what, what, kWhat) != 0)
    return false;
  const size_t aliasLength = command.size() - verb - what;
  // A blank here means extra blanks or extra words; Words sorts those out on the general path,
  // where "status a b position" is malformed.
  for (size_t i = verb; i < verb + aliasLength; ++i) {
    const char ch = command[i];
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') return false;
  }
  Channel* c = Find(command.substr(verb, aliasLength));
  *result = c == nullptr ? kMciNotOpen : Status(*c, "position", reply, replyLen);
  return true;
}

// Only a status command writes to reply; the other verbs answer through the result code alone.
int Interpreter::Send(const std::string& command, std::string* reply, int replyLen) {
  int quick;
  if (QuickPositionStatus(command, reply, replyLen, &quick)) return quick;
  std::vector<std::string> w = Words(command);
  if (w.empty()) return kMciMalformed;
  std::string verb = plat::AsciiLower(w[0]);
  if (verb == "open") {
    if (w.size() != 4 || plat::AsciiLower(w[2]) != "alias") return kMciMalformed;
    if (!IsDataRelativePath(w[1])) return kMciRefusedPath;
    std::string path;
    if (!ResolveInsideFolder(dataDir_, w[1], &path)) {
      WarnOnce(w[1], "refused the file '" + w[1] + "': a symbolic link leads outside the data folder; it stays silent");
      return kMciRefusedPath;
    }
    return Open(w[1], path, w[3]);
  }
  if (verb != "close" && verb != "play" && verb != "stop" && verb != "seek" && verb != "set" && verb != "status")
    return kMciUnknownCommand;
  if (w.size() < 2) return kMciMalformed;
  // A missing channel is reported only after the verb's form has been checked, so a malformed
  // command gives kMciMalformed even when its alias is not open.
  Channel* c = Find(w[1]);

  if (verb == "close") {
    if (w.size() != 2) return kMciMalformed;
    return c == nullptr ? kMciNotOpen : Close(w[1]);
  }
  if (verb == "stop") {
    if (w.size() != 2) return kMciMalformed;
    return c == nullptr ? kMciNotOpen : Stop(*c);
  }
  if (verb == "play") {
    bool notify = false, hasFrom = false;
    long long from = 0;
    // "notify" and "from N" may come in either order, each at most once; "from" takes the next
    // word with it.
    for (size_t i = 2; i < w.size(); ++i) {
      std::string word = plat::AsciiLower(w[i]);
      if (word == "notify" && !notify) {
        notify = true;
      } else if (word == "from" && !hasFrom && i + 1 < w.size() && ParsePosition(w[i + 1], from)) {
        hasFrom = true;
        ++i;
      } else {
        return kMciMalformed;
      }
    }
    // "notify" asks for a completion message that nobody receives.
    return c == nullptr ? kMciNotOpen : Play(*c, hasFrom, from);
  }
  if (verb == "seek") {
    long long to;
    if (w.size() != 4 || plat::AsciiLower(w[2]) != "to" || !ParsePosition(w[3], to)) return kMciMalformed;
    return c == nullptr ? kMciNotOpen : Seek(*c, to);
  }
  if (verb == "set") {
    if (w.size() < 5 || plat::AsciiLower(w[2]) != "time" || plat::AsciiLower(w[3]) != "format") return kMciMalformed;
    bool songPointer;
    if (w.size() == 6 && plat::AsciiLower(w[4]) == "song" && plat::AsciiLower(w[5]) == "pointer") {
      songPointer = true;
    } else if (w.size() == 5 && (plat::AsciiLower(w[4]) == "milliseconds" || plat::AsciiLower(w[4]) == "ms")) {
      songPointer = false;
    } else {
      return kMciMalformed;
    }
    if (c == nullptr) return kMciNotOpen;
    if (songPointer && !c->music) return kMciUnsupported;  // a wave has no song pointer
    c->songPointer = songPointer;
    return kMciOk;
  }
  // status
  if (w.size() != 3) return kMciMalformed;
  std::string what = plat::AsciiLower(w[2]);
  if (what != "position" && what != "length" && what != "mode") return kMciMalformed;
  return c == nullptr ? kMciNotOpen : Status(*c, what, reply, replyLen);
}

int Interpreter::OpenPath(const std::string& path, const std::string& alias, std::string* reason) {
  return Open(path, path, alias, reason);
}

// shownName appears in warnings and is their once-only key; path is what is read. reason is filled
// for unreadable files and unsupported endings, but not for an alias in use or a busy mixer.
int Interpreter::Open(const std::string& shownName, const std::string& path, const std::string& alias,
                      std::string* reason) {
  // Tested before the mixer is touched, so a refused open leaves the sound as it was.
  if (Find(alias) != nullptr) return kMciAliasInUse;
  Channel c;
  c.alias = alias;
  std::string error;
  if (EndsWith(path, ".wav")) {
    Sound sound;
    if (!LoadWavFile(path, &sound, &error)) {
      if (reason != nullptr) *reason = error;
      WarnOnce(shownName, "cannot open the sound '" + shownName + "' (" + error + "); it stays silent");
      return kMciFileFailed;
    }
    // Resampled once at opening, so the wave's frames are at the mixer's rate, as the conversions
    // in ToNative and FromNative assume.
    c.sound = std::make_shared<const Sound>(Resample(sound, mixer_.Rate()));
    c.slot = mixer_.AddWave(c.sound);
    if (c.slot < 0) return kMciBusy;
  } else if (EndsWith(path, ".mid") || EndsWith(path, ".midi") || EndsWith(path, ".rmi")) {
    if (musicOpen_) return kMciBusy;  // one synthesiser plays one song
    Song song;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, &bytes, &error) || !ParseSong(bytes.data(), bytes.size(), &song, &error)) {
      if (reason != nullptr) *reason = error;
      WarnOnce(shownName, "cannot open the music '" + shownName + "' (" + error + "); it stays silent");
      return kMciFileFailed;
    }
    c.music = true;
    c.song = std::make_shared<const Song>(std::move(song));
    mixer_.PrepareInstruments(*c.song);
    mixer_.SetSong(c.song);
    musicOpen_ = true;
    // Parsing is done with the bytes by now, so they can be moved to the callback.
    if (songOpened_) songOpened_(std::move(bytes), c.song);
  } else {
    if (reason != nullptr) *reason = "only .mid and .wav files are played";
    return kMciUnsupported;
  }
  // Reached only when opening succeeded; every failure above returns before a channel is stored.
  channels_[plat::AsciiLower(alias)] = std::move(c);
  return kMciOk;
}

int Interpreter::Close(const std::string& alias) {
  auto it = channels_.find(plat::AsciiLower(alias));
  if (it == channels_.end()) return kMciNotOpen;
  if (it->second.music) {
    mixer_.SetSong(nullptr);
    musicOpen_ = false;
  } else {
    mixer_.RemoveWave(it->second.slot);
  }
  // alias may refer to the key of this very entry, as it does from CloseAll, so it must not be
  // used after the erase.
  channels_.erase(it);
  return kMciOk;
}

// Native units are ticks for music and sample frames for waves. At a rate of 44100, 500 ms becomes
// 22050 frames; fractions are kept for the caller to round.
double Interpreter::ToNative(const Channel& c, long long value) const {
  if (c.music) {
    if (c.songPointer) return c.song->UnitsToTicks(static_cast<double>(value));
    return c.song->MicrosToTick(value * 1000.0);
  }
  return static_cast<double>(value) * mixer_.Rate() / 1000.0;
}

long long Interpreter::FromNative(const Channel& c, double native) const {
  // A small margin so that a position set exactly reads back exactly.
  if (c.music) {
    if (c.songPointer) return static_cast<long long>(std::floor(c.song->TicksToUnits(native) + 1e-6));
    return static_cast<long long>(std::floor(c.song->TickToMicros(native) / 1000.0 + 1e-6));
  }
  return static_cast<long long>(std::floor(native * 1000.0 / mixer_.Rate() + 1e-6));
}

int Interpreter::Play(Channel& c, bool hasFrom, long long from) {
  double length = c.music ? c.song->lengthTicks : static_cast<double>(c.sound->FrameCount());
  if (hasFrom) {
    double at = ToNative(c, from);
    // The tolerance lets a position at the very end pass despite rounding in the conversion; the
    // min below then brings it back to the length.
    if (at > length + 1e-6) return kMciOutOfRange;
    at = std::min(at, length);
    if (c.music) {
      mixer_.SeekSong(at);
      mixer_.PlaySong();
    } else {
      // Rounded up so that the position reads back unchanged: at 44100, 1 ms is 44.1 frames; frame
      // 45 reads as 1 ms, while frame 44 would read as 0. The margin keeps a tiny excess from
      // adding a frame.
      mixer_.PlayWave(c.slot, static_cast<int64_t>(std::ceil(at - 1e-6)));
    }
    return kMciOk;
  }
  if (c.music) {
    mixer_.PlaySong();
  } else {
    VoiceState s = mixer_.WaveState(c.slot);
    // A wave resumes where it stopped; at its end it starts again.
    int64_t at = static_cast<int64_t>(s.position);
    if (at >= static_cast<int64_t>(c.sound->FrameCount())) at = 0;
    // A wave that is already playing goes on undisturbed; only "from" restarts it.
    if (!s.playing) mixer_.PlayWave(c.slot, at);
  }
  return kMciOk;
}

int Interpreter::Stop(Channel& c) {
  if (c.music) mixer_.StopSong();
  else mixer_.StopWave(c.slot);
  return kMciOk;
}

int Interpreter::Seek(Channel& c, long long to) {
  double length = c.music ? c.song->lengthTicks : static_cast<double>(c.sound->FrameCount());
  double at = ToNative(c, to);
  if (at > length + 1e-6) return kMciOutOfRange;
  at = std::min(at, length);
  if (c.music) mixer_.SeekSong(at);
  else mixer_.SeekWave(c.slot, static_cast<int64_t>(std::ceil(at - 1e-6)));
  return kMciOk;
}

// The caller has already limited what to three words, so the last branch stands for "position".
int Interpreter::Status(Channel& c, const std::string& what, std::string* reply, int replyLen) {
  VoiceState s = c.music ? mixer_.SongState() : mixer_.WaveState(c.slot);
  std::string text;
  if (what == "mode") {
    text = s.playing ? "playing" : "stopped";
  } else if (what == "length") {
    double length = c.music ? c.song->lengthTicks : static_cast<double>(c.sound->FrameCount());
    long long n = FromNative(c, length);
    // For 100 frames at 44100, FromNative gives 2 ms; 2 ms is only 88.2 frames, so the length is
    // reported as 3.
    if (ToNative(c, n) < length - 1e-6) ++n;  // a part of a unit counts as one
    text = std::to_string(n);
  } else {
    text = std::to_string(FromNative(c, s.position));
  }
  // Cut as for a C buffer of replyLen characters with its closing zero: with replyLen 4, "12345"
  // becomes "123".
  if (reply != nullptr && replyLen > 0) *reply = text.substr(0, static_cast<size_t>(replyLen - 1));
  return kMciOk;
}

bool Interpreter::PlayMemory(const std::vector<uint8_t>& wavBytes) {
  // No sound at all (the file could not be read, and start-up said so): nothing to play.
  if (wavBytes.size() <= 1) return false;
  // The parsed sound is kept and reused while the bytes stay the same, so repeated plays skip
  // parsing and resampling.
  if (!memorySound_ || wavBytes != memoryBytes_) {
    Sound sound;
    std::string error;
    memoryBytes_ = wavBytes;
    // Dropped before parsing, so a failure cannot leave the former sound paired with the new
    // bytes; the next call then tries again.
    memorySound_.reset();
    if (!ParseWav(wavBytes.data(), wavBytes.size(), &sound, &error)) {
      WarnOnce("memory wave", "the extra-ship sound cannot be played (" + error + "); it stays silent");
      return false;
    }
    memorySound_ = std::make_shared<const Sound>(Resample(sound, mixer_.Rate()));
  }
  return mixer_.PlayMemory(memorySound_);
}

}  // namespace media
