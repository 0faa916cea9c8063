/*
 * Ranks by points alone: results of ours with no equal in the base table go one at a time into a
 * copy of the disk table.
 */
#include "data/score_merge.h"

#include <algorithm>
#include <vector>

namespace score {

int EnterResult(Table& table, int32_t entry) {
  for (int i = 0; i < kEntries; ++i) {
    if (PointsOf(table[static_cast<size_t>(i)]) < PointsOf(entry)) {
      // Shifts from the end, so no entry is overwritten before it is copied.
      for (int k = kEntries - 1; k > i; --k) table[static_cast<size_t>(k)] = table[static_cast<size_t>(k - 1)];
      table[static_cast<size_t>(i)] = entry;
      return i;
    }
  }
  return -1;
}

Table MergeTables(const Table& onDisk, const Table& base, const Table& ours) {
  std::vector<int32_t> before(base.begin(), base.end());
  Table merged = onDisk;
  for (int32_t entry : ours) {
    auto same = std::find(before.begin(), before.end(), entry);
    if (same != before.end()) {
      before.erase(same);  // there when the file was found: not a result of ours since
      continue;
    }
    EnterResult(merged, entry);
  }
  return merged;
}

// With the disk table as its own base, an equal entry counts as already saved.
Table MergeTables(const Table& onDisk, const Table& ours) { return MergeTables(onDisk, onDisk, ours); }

}  // namespace score
