// The stage text: the numbers of a stage file, written as sequential text.
// A field ends at a comma or at a line end (the two are interchangeable), blanks around a
// number are ignored, an empty field reads as 0, the decimal separator is ".". In order:
// enemy count; wall flag, side line colour, band line colour; boss trigger line;
// boss Y, boss X, boss hit points; then per enemy Y, X, strength, pattern.
#pragma once

#include <string>

#include "data/stage_file.h"

// Reads a whole stage text. On failure returns false with a message naming the line,
// the record and the field (the caller adds the file name); *out is then unchanged.
bool ParseStageText(const std::string& text, StageFile* out, std::string* problem);
