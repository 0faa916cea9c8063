#include "app/replay_folder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/high_scores.h"
#include "platform/files/atomic_file.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// The replays in the folder, oldest first.
std::vector<fs::path> ReplaysInFolder() {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(ReplayFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".rpl" && it->is_regular_file(ec)) out.push_back(it->path());
  }
  // By the time they were written: the names of two games ending in one second sort apart.
  std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
    std::error_code e1, e2;
    const auto ta = fs::last_write_time(a, e1), tb = fs::last_write_time(b, e2);
    return ta != tb ? ta < tb : a < b;
  });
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
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(stamp) + "-" + std::to_string(replay.score) + (replay.finished ? "" : "-unfinished") + ".rpl";
}

bool WriteReplay(const Replay& replay, const std::string& path, std::string* error) {
  return plat::ReplaceFile(path, FormatReplay(replay), error);
}

void KeepReplay(const Replay& replay, const std::array<int32_t, 10>& table) {
  std::error_code ec;
  fs::create_directories(ReplayFolder(), ec);
  if (ec) {
    plat::Warn("cannot keep the replay: the folder '" + ReplayFolder() + "' cannot be made (" + ec.message() + ")");
    return;
  }
  const long long now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string name = ReplayFileName(replay, now);
  // Two games ending within one second (headless runs) get numbered names.
  std::string path = ReplayFolder() + "/" + name;
  for (int n = 2; fs::exists(fs::symlink_status(path, ec)); ++n) {
    path = ReplayFolder() + "/" + name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".rpl";
  }
  std::string error;
  if (!WriteReplay(replay, path, &error)) {
    plat::Warn("cannot keep the replay: " + error);
    return;
  }
  std::vector<fs::path> all = ReplaysInFolder();
  if (all.size() <= static_cast<size_t>(kReplaysKept)) return;
  for (size_t i = 0; i + kReplaysKept < all.size(); ++i) {
    Replay old;
    std::string why;
    // A file that is no replay of ours is not ours to remove.
    if (!LoadReplay(all[i].string(), &old, &why) || StandsInTable(old, table)) continue;
    fs::remove(all[i], ec);
  }
}

std::string BestKeptReplay() {
  std::string best;
  int32_t bestScore = -1;
  for (const fs::path& p : ReplaysInFolder()) {
    Replay r;
    std::string why;
    if (!LoadReplay(p.string(), &r, &why) || !r.finished || r.gameVersion != SOSHOJIN_VERSION) continue;
    if (r.score > bestScore) {
      bestScore = r.score;
      best = p.string();
    }
  }
  return best;
}
