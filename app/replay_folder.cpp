#include "app/replay_folder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/high_scores.h"
#include "platform/files/atomic_file.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// A replay the folder holds under a name the game gives: what the name says of it.
struct KeptFile {
  fs::path path;
  fs::file_time_type time;
  long long score = 0;
};

bool Digits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

// "20261218-174501-12345.rpl", with "-unfinished" and "-2" (a second game in one second)
// before the extension when they apply.
bool ReadName(const std::string& name, KeptFile* file) {
  if (name.size() < 21 || name.compare(name.size() - 4, 4, ".rpl") != 0) return false;
  if (!Digits(name, 0, 8) || name[8] != '-' || !Digits(name, 9, 6) || name[15] != '-') return false;
  std::string rest = name.substr(16, name.size() - 20);
  size_t digits = 0;
  while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0) return false;
  file->score = std::stoll(rest.substr(0, digits));
  rest = rest.substr(digits);
  if (rest.rfind("-unfinished", 0) == 0) rest = rest.substr(11);
  return rest.empty() || (rest.size() > 1 && rest[0] == '-' && Digits(rest, 1, rest.size() - 1));
}

// The replays the game named in the folder, oldest first, found by their names and times
// alone: no file is read, and a file of another name is not the game's to count or remove.
std::vector<KeptFile> KeptFiles() {
  std::vector<KeptFile> out;
  std::error_code ec;
  for (fs::directory_iterator it(plat::FsPath(ReplayFolder()), ec), end; !ec && it != end; it.increment(ec)) {
    KeptFile file;
    std::error_code e;
    if (!ReadName(plat::PathText(it->path().filename()), &file) || !it->is_regular_file(e)) continue;
    file.path = it->path();
    file.time = it->last_write_time(e);
    if (!e) out.push_back(std::move(file));
  }
  // By the time they were written: the names of two games ending in one second sort apart.
  std::sort(out.begin(), out.end(),
            [](const KeptFile& a, const KeptFile& b) { return a.time != b.time ? a.time < b.time : a.path < b.path; });
  return out;
}

bool StandsInTable(const Replay& r, const std::array<int32_t, 10>& table) {
  if (!r.finished) return false;
  const int32_t entry = MakeScoreEntry(r.stagesCleared, r.score);
  return std::find(table.begin(), table.end(), entry) != table.end();
}

}  // namespace

std::string ReplayFolder() { return plat::WorkDir() + "/replays"; }

std::string ReplayFileName(const Replay& replay, long long secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  // std::localtime is the portable call (there is no localtime_r on Windows); only the
  // game's own thread names replays.
  const std::tm* localTime = std::localtime(&t);
  std::tm local{};
  if (localTime != nullptr) local = *localTime;
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(stamp) + "-" + std::to_string(replay.score) + (replay.finished ? "" : "-unfinished") + ".rpl";
}

bool WriteReplay(const Replay& replay, const std::string& path, std::string* error) {
  return plat::ReplaceFile(path, FormatReplay(replay), error);
}

void KeepReplay(const Replay& replay, const std::array<int32_t, 10>& table) {
  std::error_code ec;
  fs::create_directories(plat::FsPath(ReplayFolder()), ec);
  if (ec) {
    plat::Warn("cannot keep the replay: the folder '" + ReplayFolder() + "' cannot be made (" + ec.message() + ")");
    return;
  }
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string name = ReplayFileName(replay, now);
  // Two games ending within one second (headless runs) get numbered names.
  std::string path = ReplayFolder() + "/" + name;
  for (int n = 2; fs::exists(fs::symlink_status(plat::FsPath(path), ec)); ++n) {
    path = ReplayFolder() + "/" + name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".rpl";
  }
  std::string error;
  if (!WriteReplay(replay, path, &error)) {
    plat::Warn("cannot keep the replay: " + error);
    return;
  }
  // Only the replays past the newest ones kept are read, to see whether they may go: the
  // newest of them first, since those are the ones the last games pushed out (the older ones
  // stayed at earlier game ends for a reason), and no more than a few.
  const std::vector<KeptFile> all = KeptFiles();
  int reads = 0;
  for (size_t i = all.size() > kReplaysKept ? all.size() - kReplaysKept : 0; i-- > 0 && reads < kMostReplayReads;) {
    Replay old;
    std::string why;
    ++reads;
    // A file that is no replay of ours (damaged, or not the game's) is not ours to remove.
    if (!LoadReplay(plat::PathText(all[i].path), &old, &why) || StandsInTable(old, table)) continue;
    fs::remove(all[i].path, ec);
  }
}

std::string BestKeptReplay() {
  // The names tell the scores: the best named first, the oldest of equal ones first, and the
  // first that reads as a finished game of this version with the score its name says wins.
  std::vector<KeptFile> files = KeptFiles();
  std::stable_sort(files.begin(), files.end(), [](const KeptFile& a, const KeptFile& b) { return a.score > b.score; });
  int reads = 0;
  for (const KeptFile& f : files) {
    if (reads++ == kMostReplayReads) break;  // a folder of damaged files: the built demo then
    Replay r;
    std::string why;
    if (!LoadReplay(plat::PathText(f.path), &r, &why) || !r.finished || r.gameVersion != SOSHOJIN_VERSION ||
        r.score != f.score) {
      continue;
    }
    return plat::PathText(f.path);
  }
  return "";
}
