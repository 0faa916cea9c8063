// Two views of the best-score table brought together: when another game saved the table
// since this one read it, the results of both games are kept.
#pragma once

#include "data/score_codec.h"

namespace score {

// The points of an entry: the digits after the stage digit.
inline int32_t PointsOf(int32_t entry) { return entry % 100000; }

// Enters one result by the ranking rule: before the first entry with strictly fewer points,
// the last entry dropping out. Returns the index it took, or -1 when it beats no entry.
int EnterResult(Table& table, int32_t entry);

// The table on disk with every entry of ours that it does not hold (counted with repeats)
// entered by the ranking rule, best first. Entries that the disk table pushed out do not
// come back: they rank below all of its entries.
Table MergeTables(const Table& onDisk, const Table& ours);
// The table on disk with the results this game added since it found the file as `base`:
// every entry of ours that base does not hold (counted with repeats), entered by the ranking
// rule. An equal result saved meanwhile by another game is a second entry, not the same one.
Table MergeTables(const Table& onDisk, const Table& base, const Table& ours);

}  // namespace score
