// The gate loops. While the gate guard stands, the stage music loops its four gate bars (song
// positions 16 to 80) again and again, so each loop must be a phrase: no two of its bars alike
// in any part, and a melody whose second half is not its first half again, nor a transposed
// copy of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/music_song.h"

namespace {

constexpr int kLoopStart = 16, kLoopEnd = 80, kBar = 16;  // song positions in sixteenths
constexpr int kLead = 0;                                  // MIDI channel 1 holds every song's lead
constexpr int kDrums = 9;

// The notes one channel starts in one bar: (tick within the bar, key).
using Bar = std::vector<std::pair<int, int>>;

// channel -> its four bars of the loop.
std::map<int, std::vector<Bar>> LoopBars(const media::Song& song) {
  std::map<int, std::vector<Bar>> bars;
  const int barTicks = static_cast<int>(song.UnitsToTicks(kBar));
  const int start = static_cast<int>(song.UnitsToTicks(kLoopStart)),
            end = static_cast<int>(song.UnitsToTicks(kLoopEnd));
  for (const media::MidiEvent& e : song.events) {
    const int channel = e.status & 0x0F;
    if ((e.status & 0xF0) != 0x90 || e.data2 == 0 || channel == kDrums) continue;
    const int tick = static_cast<int>(e.tick);
    if (tick < start || tick >= end) continue;
    std::vector<Bar>& mine = bars[channel];
    mine.resize((end - start) / barTicks);
    mine[(tick - start) / barTicks].push_back({(tick - start) % barTicks, e.data1});
  }
  return bars;
}

// The lead's notes of bars [from, from + 2) as (tick within the half, key).
Bar Half(const std::vector<Bar>& lead, int from, int barTicks) {
  Bar out;
  for (int b = from; b < from + 2; ++b) {
    for (auto [tick, key] : lead[b]) out.push_back({tick + (b - from) * barTicks, key});
  }
  return out;
}

TEST(GateLoop, EveryStageLoopsAPhraseNotOneBarRepeated) {
  for (int n = 1; n <= 5; ++n) {
    const std::string path = std::string(SOSHOJIN_DATA_DIR) + "/midi/stage" + std::to_string(n) + ".mid";
    media::Song song;
    std::string error;
    ASSERT_TRUE(media::LoadSongFile(path, &song, &error)) << error;
    const std::map<int, std::vector<Bar>> bars = LoopBars(song);
    ASSERT_TRUE(bars.count(kLead)) << path << ": no lead in the gate loop";
    for (const auto& [channel, four] : bars) {
      for (size_t a = 0; a < four.size(); ++a) {
        for (size_t b = a + 1; b < four.size(); ++b) {
          if (four[a].empty() && four[b].empty()) continue;
          EXPECT_NE(four[a], four[b]) << path << ": channel " << channel + 1 << " plays bar " << b + 1
                                      << " of the gate loop as bar " << a + 1;
        }
      }
    }
    const std::vector<Bar>& lead = bars.at(kLead);
    const int barTicks = static_cast<int>(song.UnitsToTicks(kBar));
    const Bar first = Half(lead, 0, barTicks), second = Half(lead, 2, barTicks);
    ASSERT_FALSE(first.empty() || second.empty()) << path << ": the lead rests through half the loop";
    bool transposed = first.size() == second.size();
    for (size_t i = 0; transposed && i < first.size(); ++i) {
      transposed = first[i].first == second[i].first &&
                   second[i].second - first[i].second == second[0].second - first[0].second;
    }
    EXPECT_FALSE(transposed) << path << ": the lead's second half repeats its first";
  }
}

}  // namespace
