/*
 * Turns the text of a stage into a StageFile in one forward pass. ParseStageText asks for the
 * fields in their fixed order; StageTextReader takes each one from FieldReader as trimmed text,
 * has ConvertField turn it into a number of the wanted type and range, and adds the record and
 * field to the message if that fails. The first failure ends the pass. Fields carry no names in
 * the text, so the order of the Read calls is the format itself, and moving one changes the
 * meaning of existing texts.
 */
#include "data/stage_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/float_text.h"
#include "shell/numeric.h"

namespace {

// Decides how ConvertField treats a number: a Single keeps its fraction, the other three are
// rounded to a whole number and checked against their range.
enum class FieldType { Byte, Integer, Long, Single };

// Sequential reading of comma- and line-separated fields.
class FieldReader {
 public:
  explicit FieldReader(const std::string& text) : text_(text) {}

  // The next field, blanks trimmed; false when the text has ended.
  bool Next(std::string* field, int* line) {
    // A comma promises one more field even at the very end: "1,2," gives "1", "2" and an empty
    // field, while "1,2" with or without a line end gives just two.
    if (pos_ >= text_.size() && !afterComma_) return false;
    *line = line_;
    size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
    size_t end = pos_;
    afterComma_ = false;
    if (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == ',') {
        afterComma_ = true;
      } else {
        // A carriage return and line feed count as one line end; taken as two they would add an
        // empty field, read as 0, and shift the later values.
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
      }
    }
    while (start < end && IsBlank(text_[start])) ++start;
    while (end > start && IsBlank(text_[end - 1])) --end;
    field->assign(text_, start, end - start);
    return true;
  }
  int Line() const { return line_; }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
  // Held by reference, so the text must outlive the reader.
  const std::string& text_;
  size_t pos_ = 0;
  int line_ = 1;
  bool afterComma_ = false;
};

// A plain decimal number: sign, digits with an optional point, optional exponent.
bool IsDecimalNumber(const std::string& t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  // "5." and ".5" pass, "." and "e5" do not; words such as "inf" fail here too.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

// For a number too large or too small to convert: whether its magnitude is below 1.
bool BelowOne(const std::string& t) {
  // The text has passed IsDecimalNumber, so it is not empty and has a digit.
  size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  long long magnitude = 0;  // decimal position of the first significant digit
  bool significant = false;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    if (t[i] != '0') significant = true;
    if (significant) ++magnitude;
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
      // Digits after the first significant one do not move its position.
      if (significant) continue;
      if (t[i] != '0') significant = true;
      else --magnitude;
    }
  }
  if (!significant) return true;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    // The cap keeps a very long exponent from overflowing; it is already far beyond what decides
    // the answer.
    for (; i < t.size(); ++i) exponent = std::min(exponent * 10 + (t[i] - '0'), 1LL << 40);
    if (negative) exponent = -exponent;
  }
  // The value is below 1 when the first significant digit falls after the point: "0.004" gives -2
  // and "1e-50" gives 1 - 50 = -49, both below, while "0.001e3" gives -2 + 3 = 1 and is not.
  return magnitude + exponent <= 0;
}

const char* TypeName(FieldType type) {
  switch (type) {
    case FieldType::Byte: return "a Byte (0 to 255)";
    case FieldType::Integer: return "an Integer (-32768 to 32767)";
    case FieldType::Long: return "a Long (-2147483648 to 2147483647)";
    case FieldType::Single: return "a Single";
  }
  return "";
}

// Converts one field's text; false with the reason when it is no number or out of range.
bool ConvertField(const std::string& t, FieldType type, double* value, std::string* why) {
  if (t.empty()) {
    *value = 0;
    return true;
  }
  if (!IsDecimalNumber(t)) {
    *why = "\"" + t + "\" is not a number";
    return false;
  }
  // A plus sign is left out of what the parser sees; a minus stays.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  const char* last = t.data() + t.size();
  // Parsed straight to float, since going through double could round twice.
  if (type == FieldType::Single) {
    float f = 0;
    auto [ptr, ec] = num::ParseNumber(first, last, &f);
    if (ec == std::errc::result_out_of_range) {
      // Out of range can mean too large or too small: 1e39 is refused, 1e-60 reads as 0.
      if (!BelowOne(t)) {
        *why = t + " is outside the range of " + std::string(TypeName(type));
        return false;
      }
      f = 0;  // too small for a Single: it reads as 0
      ec = std::errc();
      // Marks the whole text as used, so that the check below accepts it.
      ptr = last;
    }
    if (ec != std::errc() || ptr != last) {
      *why = "\"" + t + "\" is not a number";
      return false;
    }
    *value = f;
    return true;
  }
  double d = 0;
  auto [ptr, ec] = num::ParseNumber(first, last, &d);
  if (ec == std::errc::result_out_of_range) {
    if (!BelowOne(t)) {
      *why = t + " is outside the range of " + std::string(TypeName(type));
      return false;
    }
    d = 0;  // a tiny fraction rounds to 0
  } else if (ec != std::errc() || ptr != last) {
    *why = "\"" + t + "\" is not a number";
    return false;
  }
  // A whole-number field takes the nearest whole number, halves to the even neighbour.
  double r = num::RoundHalfEven(d);
  double lo = 0, hi = 0;
  switch (type) {
    case FieldType::Byte: lo = 0, hi = 255; break;
    case FieldType::Integer: lo = -32768, hi = 32767; break;
    case FieldType::Long: lo = -2147483648.0, hi = 2147483647.0; break;
    case FieldType::Single: break;
  }
  // The range is checked after rounding: for a Byte, "254.5" gives 254 and "255.4" gives 255, but
  // "255.5" gives 256 and is refused.
  if (!(r >= lo && r <= hi)) {
    *why = t + " is outside the range of " + std::string(TypeName(type));
    return false;
  }
  *value = r;
  return true;
}

class StageTextReader {
 public:
  explicit StageTextReader(const std::string& text) : fields_(text) {}

  // Reads one field of the record named `record`; false with the message in *problem.
  bool Read(const std::string& record, const char* field, FieldType type, double* value, std::string* problem) {
    std::string t;
    int line = 0;
    if (!fields_.Next(&t, &line)) {
      *problem = record + ", field \"" + field + "\": missing (the text ends at line " +
                 std::to_string(fields_.Line()) + ")";
      return false;
    }
    std::string why;
    if (!ConvertField(t, type, value, &why)) {
      *problem = "line " + std::to_string(line) + ", " + record + ", field \"" + field + "\": " + why;
      return false;
    }
    return true;
  }

  // Only blank fields may follow the last record.
  bool CheckEnd(int count, std::string* problem) {
    std::string t;
    int line = 0;
    while (fields_.Next(&t, &line)) {
      // Trailing line ends and commas yield empty fields and pass; a written "0" does not.
      if (!t.empty()) {
        *problem = "line " + std::to_string(line) + ": \"" + t + "\" follows the last of the " + std::to_string(count) +
                   " enemy records the enemy count announces";
        return false;
      }
    }
    return true;
  }

 private:
  FieldReader fields_;
};

}  // namespace

bool ParseStageText(const std::string& text, StageFile* out, std::string* problem) {
  StageTextReader in(text);
  StageFile s;
  // One double carries each field in turn. It holds every 32-bit whole number and every float
  // exactly, and ConvertField has checked the range, so the casts below lose nothing.
  double v = 0;
  const std::string header = "header";
  if (!in.Read(header, "enemy count", FieldType::Byte, &v, problem)) return false;
  s.enemyCount = static_cast<uint8_t>(v);
  // Checked before more is read, so that the loop below has a last record to call the boss.
  if (s.enemyCount == 0) {
    *problem = "header, field \"enemy count\": 0 enemies (a stage needs at least its boss)";
    return false;
  }
  if (!in.Read(header, "wall flag", FieldType::Byte, &v, problem)) return false;
  s.reflectWalls = static_cast<uint8_t>(v);
  if (!in.Read(header, "side line colour", FieldType::Long, &v, problem)) return false;
  s.sideLineColor = static_cast<int32_t>(v);
  if (!in.Read(header, "band line colour", FieldType::Long, &v, problem)) return false;
  s.bandLineColor = static_cast<int32_t>(v);
  if (!in.Read(header, "boss trigger line", FieldType::Single, &v, problem)) return false;
  s.bossTriggerY = static_cast<float>(v);
  if (!in.Read(header, "boss Y", FieldType::Single, &v, problem)) return false;
  s.bossY = static_cast<float>(v);
  if (!in.Read(header, "boss X", FieldType::Single, &v, problem)) return false;
  s.bossX = static_cast<float>(v);
  if (!in.Read(header, "boss hit points", FieldType::Integer, &v, problem)) return false;
  s.bossHpMax = static_cast<int16_t>(v);

  s.records.resize(s.enemyCount);
  for (int i = 0; i < s.enemyCount; ++i) {
    std::string record = "enemy record " + std::to_string(i + 1) + " of " + std::to_string(s.enemyCount);
    if (i == s.enemyCount - 1) record += " (the boss)";
    StageRecord& r = s.records[static_cast<size_t>(i)];
    if (!in.Read(record, "Y", FieldType::Single, &v, problem)) return false;
    r.y = static_cast<float>(v);
    if (!in.Read(record, "X", FieldType::Single, &v, problem)) return false;
    r.x = static_cast<float>(v);
    if (!in.Read(record, "strength", FieldType::Byte, &v, problem)) return false;
    r.strength = static_cast<uint8_t>(v);
    if (!in.Read(record, "pattern", FieldType::Byte, &v, problem)) return false;
    r.pattern = static_cast<uint8_t>(v);
  }
  if (!in.CheckEnd(s.enemyCount, problem)) return false;
  *out = std::move(s);
  return true;
}
