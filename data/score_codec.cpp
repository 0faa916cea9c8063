/*
 * Turns the table of score entries into lines of text and back, so that an edited or damaged line
 * can be noticed. A nonzero entry is written as six digits twice, in two character codes that each
 * mix in a random part, followed by a four-digit sum of those twelve characters. Reading strips
 * the random parts and accepts such a line only when both copies and the sum agree.
 */
#include "data/score_codec.h"

#include <algorithm>

#include "shell/numeric.h"

namespace score {

namespace {

constexpr int kHighestA = kBaseA + 9 + kStepA * (kSpread - 1);
constexpr int kHighestB = kBaseB + kStepB * 9 + kSpread - 1;
static_assert(kStepA >= 10, "code A must keep the ten digits apart");
static_assert(kSpread <= kStepB, "code B's random part must stay below its step");
static_assert(kBaseA > '"' && kBaseB > '"' && kHighestA <= '~' && kHighestB <= '~',
              "every code must be a printable character after the double quote");
// EncodeLine writes just the last four decimal digits of the sum, so a sum of 10000 would read
// back as 0 and fail the check.
static_assert(12 * std::max(kHighestA, kHighestB) < 10000, "the check sum must fit four digits");
static_assert(kHighestB < 'a' || kBaseB > 'a', "no encoded line may equal the empty line");

int RandomPart(const RandomSource& rnd) {
  // A source that returns exactly 1 would give kSpread, one past the largest part the asserts
  // allow for; the clamp brings it back.
  int r = static_cast<int>(num::IntFloor(static_cast<double>(rnd()) * kSpread));
  return std::clamp(r, 0, kSpread - 1);
}

char CodeA(int digit, const RandomSource& rnd) { return static_cast<char>(kBaseA + digit + kStepA * RandomPart(rnd)); }
char CodeB(int digit, const RandomSource& rnd) { return static_cast<char>(kBaseB + kStepB * digit + RandomPart(rnd)); }

int Code(char c) { return static_cast<unsigned char>(c); }
// -1 when the character reads as no decimal digit.
int DigitA(char c) {
  // The remainder drops the random multiple of kStepA; a remainder above 9 stands for no digit and
  // is refused.
  long long d = num::Mod(Code(c) - kBaseA, kStepA);
  return d >= 0 && d <= 9 ? static_cast<int>(d) : -1;
}
int DigitB(char c) {
  long long d = num::IntDiv(Code(c) - kBaseB, kStepB);
  return d >= 0 && d <= 9 ? static_cast<int>(d) : -1;
}

int CodeSum(const std::string& line) {
  int sum = 0;
  for (int k = 0; k < 12; ++k) sum += Code(line[static_cast<size_t>(k)]);
  return sum;
}

// Six characters of field A or B: the first digit raised by 1, then five digits.
int32_t EntryField(const std::string& line, size_t from, int (*digit)(char)) {
  int32_t value = 0;
  for (size_t k = 0; k < 6; ++k) {
    int d = digit(line[from + k]);
    if (d < 0) return -1;
    // The first digit is stored one lower, so the digits 1, 0, 0, 1, 3, 5 read back as 200135.
    value = k == 0 ? d + 1 : value * 10 + d;
  }
  return value;
}

}  // namespace

// The first three entries lead with 2 and the rest with 1: i = 0 gives 200135, i = 3 gives 100090
// and i = 9 gives 100000.
int32_t DefaultEntry(int i) { return static_cast<int32_t>((num::IntDiv(9 - i, 7) + 1) * 100000 + (9 - i) * 15); }

std::string EncodeLine(int32_t entry, const RandomSource& rnd) {
  if (entry == 0) return kEmptyLine;
  // Deliberate: an entry outside the encodable range is clamped rather than written damaged.
  entry = std::clamp<int32_t>(entry, 100000, 1099999);
  int digits[6];
  digits[0] = entry / 100000 - 1;
  for (int k = 5, rest = entry % 100000; k >= 1; --k, rest /= 10) digits[k] = rest % 10;
  std::string line;
  for (int d : digits) line += CodeA(d, rnd);
  for (int d : digits) line += CodeB(d, rnd);
  // Summed over the encoded characters, random parts included, before the check digits are
  // appended.
  int sum = CodeSum(line);
  for (int div = 1000; div >= 1; div /= 10) line += CodeA(sum / div % 10, rnd);
  return line;
}

int32_t FieldValue(const std::string& line, int field) {
  if (line.size() < kLineLength) return -1;
  switch (field) {
    case 0: return EntryField(line, 0, DigitA);
    case 1: return EntryField(line, 6, DigitB);
    case 2: {
      int32_t value = 0;
      for (size_t k = 12; k < 16; ++k) {
        int d = DigitA(line[k]);
        if (d < 0) return -1;
        value = value * 10 + d;
      }
      return value;
    }
    default: return -1;
  }
}

bool CheckLine(const std::string& line, int32_t* entry) {
  int32_t a = FieldValue(line, 0);
  // A negative first field ends the test early, so CodeSum never indexes into a line that is too
  // short.
  if (a < 0 || a != FieldValue(line, 1) || FieldValue(line, 2) != CodeSum(line)) return false;
  *entry = a;
  return true;
}

std::string FormatFile(const Table& table, const RandomSource& rnd) {
  std::string text;
  for (int32_t entry : table) {
    text += '"';
    text += EncodeLine(entry, rnd);
    text += "\"\r\n";
  }
  return text;
}

bool ParseFile(const std::string& text, Table* table, std::string* problem) {
  // Filled apart from the caller's table, which a failure on a later line therefore leaves as it
  // was.
  Table read{};
  size_t pos = 0;
  for (int i = 0; i < kEntries; ++i) {
    if (pos >= text.size()) {
      *problem = "it has only " + std::to_string(i) + " lines (ten are needed)";
      return false;
    }
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The line is one quoted string field; unquoted, it runs to a comma.
    size_t from = line.find_first_not_of(" \t");
    if (from == std::string::npos) from = line.size();
    std::string field;
    if (from < line.size() && line[from] == '"') {
      size_t close = line.find('"', from + 1);
      field = line.substr(from + 1, close == std::string::npos ? std::string::npos : close - from - 1);
    } else {
      field = line.substr(from,
                          line.find(',', from) == std::string::npos ? std::string::npos : line.find(',', from) - from);
    }
    const std::string where = "line " + std::to_string(i + 1);
    // Compared before the length and check tests, which the empty line need not pass.
    if (field == kEmptyLine) {
      read[static_cast<size_t>(i)] = kEmptyLineEntry;
      continue;
    }
    if (field.size() < kLineLength) {
      *problem = where + " is shorter than sixteen characters";
      return false;
    }
    if (!CheckLine(field, &read[static_cast<size_t>(i)])) {
      *problem = where + " fails its check (the file was edited or damaged)";
      return false;
    }
  }
  *table = read;
  return true;
}

}  // namespace score
