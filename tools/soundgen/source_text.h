// Reading the text sources of sounds and songs: whole files split into lines, words,
// and numbers, with errors that name the file and line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

// Thrown for any fault in a source file or in writing an output; the message is
// complete and ready to show to the user.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  int number = 0;    // 1-based line number in its file
  std::string text;  // the line with its comment removed
  std::vector<std::string> words;
};

// Lines of a text file with '#' comments stripped; blank lines are dropped.
std::vector<SourceLine> ReadSourceLines(const std::string& path);

// "path:line: message" as a SourceError.
[[noreturn]] void Fail(const std::string& path, int line, const std::string& message);

// Strict number parsing; throws SourceError naming the word on failure.
double ParseNumber(const std::string& path, int line, const std::string& word);
int ParseInteger(const std::string& path, int line, const std::string& word);

// Note names such as "C4", "F#5", "Bb3" (octave 4 holds middle C = MIDI 60);
// returns -1 when the word is not a note name.
int NoteNumberFromName(const std::string& word);

// Writes bytes to path through a temporary file and a rename, so that a failed
// write never leaves a half-written file under the final name.
void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes);

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension);

}  // namespace soundgen
