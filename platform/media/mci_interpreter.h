// The media command strings the game sends, interpreted over the mixer:
//   open FILE alias NAME        close NAME         stop NAME
//   play NAME [notify] [from N] seek NAME to N
//   set NAME time format song pointer | milliseconds | ms
//   status NAME position | length | mode
// Keywords and names are matched without regard to case; file names are taken as they
// stand, inside the data folder only. Every refusal is an error result and nothing else.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace media {

enum MciResult : int {
  kMciOk = 0,
  kMciUnknownCommand = 1,
  kMciMalformed = 2,
  kMciNotOpen = 3,
  kMciAliasInUse = 4,
  kMciRefusedPath = 5,
  kMciFileFailed = 6,
  kMciOutOfRange = 7,
  kMciUnsupported = 8,
  kMciBusy = 9,
};

class Interpreter {
 public:
  using Warn = std::function<void(const std::string& message)>;
  // Told of every song opened, with the bytes of its file.
  using SongOpened = std::function<void(std::vector<uint8_t> fileBytes, std::shared_ptr<const Song> song)>;

  Interpreter(Mixer& mixer, std::string dataDir, Warn warn);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Returns kMciOk or an error; a reply goes to *reply cut to replyLen - 1 characters.
  int Send(const std::string& command, std::string* reply = nullptr, int replyLen = 0);
  // Opens a file by its own path, outside the data folder rule (for review rendering);
  // on failure *reason says why.
  int OpenPath(const std::string& path, const std::string& alias, std::string* reason);
  // The memory-wave player: false when it did nothing (not a WAV, or the previous plays).
  bool PlayMemory(const std::vector<uint8_t>& wavBytes);
  void CloseAll();
  void SetSongOpened(SongOpened listener) { songOpened_ = std::move(listener); }

 private:
  struct Channel {
    std::string alias;
    bool music = false;
    int slot = -1;                       // wave slot of the mixer
    std::shared_ptr<const Sound> sound;  // waves
    std::shared_ptr<const Song> song;    // music
    bool songPointer = false;            // time format: song pointer, else milliseconds
  };

  int Open(const std::string& shownName, const std::string& path, const std::string& alias,
           std::string* reason = nullptr);
  int Close(const std::string& alias);
  int Play(Channel& c, bool hasFrom, long long from);
  int Stop(Channel& c);
  int Seek(Channel& c, long long to);
  int Status(Channel& c, const std::string& what, std::string* reply, int replyLen);
  bool QuickPositionStatus(const std::string& command, std::string* reply, int replyLen, int* result);
  Channel* Find(const std::string& alias);
  // Positions in the channel's time format, and back.
  double ToNative(const Channel& c, long long value) const;
  long long FromNative(const Channel& c, double native) const;
  void WarnOnce(const std::string& key, const std::string& message);

  Mixer& mixer_;
  std::string dataDir_;
  Warn warn_;
  SongOpened songOpened_;
  std::map<std::string, Channel> channels_;  // by lower-case alias
  bool musicOpen_ = false;
  std::vector<std::string> warned_;
  std::vector<uint8_t> memoryBytes_;  // the last memory wave, parsed once
  std::shared_ptr<const Sound> memorySound_;
};

// True when `name` stays inside the data folder: relative, without "..".
bool IsDataRelativePath(const std::string& name);
// The file `name` of the folder with every symbolic link resolved, in *path; false when it
// lies outside the folder (a link to a file or a folder elsewhere). A name that cannot be
// resolved (nothing there) is passed on as it stands, for the open to fail on.
bool ResolveInsideFolder(const std::string& folder, const std::string& name, std::string* path);

}  // namespace media
