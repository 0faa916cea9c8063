/*
 * Ranks entries by points alone, leaving out the stage digit, and merges two tables by pairing off
 * equal entries before ranking the rest of ours in.
 */
#include "data/score_merge.h"

#include <algorithm>
#include <vector>

namespace score {

int EnterResult(Table& table, int32_t entry) {
  for (int i = 0; i < kEntries; ++i) {
    if (PointsOf(table[static_cast<size_t>(i)]) < PointsOf(entry)) {
      for (int k = kEntries - 1; k > i; --k) table[static_cast<size_t>(k)] = table[static_cast<size_t>(k - 1)];
      table[static_cast<size_t>(i)] = entry;
      return i;
    }
  }
  return -1;
}

Table MergeTables(const Table& onDisk, const Table& ours) {
  std::vector<int32_t> theirs(onDisk.begin(), onDisk.end());
  Table merged = onDisk;
  for (int32_t entry : ours) {
    auto same = std::find(theirs.begin(), theirs.end(), entry);
    if (same != theirs.end()) {
      // Each match uses up one copy: with 100090 once on disk and twice in ours, the second one is
      // entered.
      theirs.erase(same);  // the same result in both views
      continue;
    }
    EnterResult(merged, entry);
  }
  return merged;
}

}  // namespace score
