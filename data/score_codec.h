// The lines of the best-score file. Each entry (stage digit and five points digits) is
// written twice with two different codes and followed by a check sum, each character
// carrying a random part, so that a hand-edited table is detected and the same table gives
// a different file on every save.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace score {

// Code A: digit d becomes baseA + d + stepA * r; read back as (code - baseA) Mod stepA.
// Code B: digit d becomes baseB + stepB * d + r; read back as (code - baseB) \ stepB.
// r is a fresh random whole number, 0 <= r < spread.
constexpr int kBaseA = 65;  // 'A'
constexpr int kStepA = 10;
constexpr int kBaseB = 45;  // '-'
constexpr int kStepB = 5;
constexpr int kSpread = 5;

constexpr int kLineLength = 16;
constexpr int kEntries = 10;
// The line written for an entry of 0, and the entry it reads as: 0 points, no stage.
inline const std::string kEmptyLine = "aaaaaaaaaaaaaaaa";
constexpr int32_t kEmptyLineEntry = 100000;

using Table = std::array<int32_t, kEntries>;
using RandomSource = std::function<float()>;  // Singles in [0, 1)

// Entry i of the default table, best first: 200135, 200120, ... 100000.
int32_t DefaultEntry(int i);

// The sixteen characters of one entry; an entry of 0 gives the empty line. Entries outside
// what six digits with a lowered first digit can hold (100000 to 1099999) are brought
// to the nearest one that fits. Draws one random number per character, in order.
std::string EncodeLine(int32_t entry, const RandomSource& rnd);

// The number that field 0 (A), 1 (B) or 2 (C) of a line holds; -1 when the line is shorter
// than sixteen characters, the field number is unknown or a character reads as no digit.
int32_t FieldValue(const std::string& line, int field);

// Whether a line passes its check (fields A and B agree, field C is the sum of the codes of
// the first twelve characters); the entry in *entry when it does.
bool CheckLine(const std::string& line, int32_t* entry);

// The whole file: ten quoted lines, each ended by a carriage return and a line feed.
std::string FormatFile(const Table& table, const RandomSource& rnd);

// Reads a whole file. On failure returns false with the problem in words (no file name).
bool ParseFile(const std::string& text, Table* table, std::string* problem);

}  // namespace score
