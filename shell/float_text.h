// Floats as text, the same on every C library: the fewest digits that read back as the same
// value (what std::to_chars writes), and the correctly rounded reading of decimal text (what
// std::from_chars reads). Every step is exact integer arithmetic, so replay files, state dumps
// and stage texts are the same bytes wherever the game is built, even where the C++ library
// has no float to_chars/from_chars.
#pragma once

#include <string>
#include <system_error>

namespace num {

// The shortest text that reads back as v, written as std::to_chars(first, last, v) writes it:
// fixed or scientific, whichever is shorter (fixed on a tie); "inf", "nan" and "-0" as it does.
std::string ShortestText(float v);

struct ParseResult {
  const char* ptr;  // the first character not read
  std::errc ec;     // invalid_argument: no number; result_out_of_range: too large or too small
};

// Reads a number from [first, last) as std::from_chars(first, last, *out) in its general format
// does: an optional '-', digits with an optional point and exponent, or inf, infinity, nan.
// *out is left as it was when the text is no number or its value is out of range.
ParseResult ParseNumber(const char* first, const char* last, float* out);
ParseResult ParseNumber(const char* first, const char* last, double* out);

}  // namespace num
