/*
 * Splits text sources into numbered lines of words and converts words to numbers or notes, with
 * strict checks that end in a SourceError. The parsers must consume the whole word, so a typo is
 * reported instead of half read. Writing and listing files sit here too and report failures
 * through the same exception type.
 */
#include "source_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/atomic_file.h"

namespace soundgen {

// A line of 0 or less means the fault belongs to the whole file, and only the path is shown.
void Fail(const std::string& path, int line, const std::string& message) {
  std::ostringstream out;
  out << path;
  if (line > 0) out << ':' << line;
  out << ": " << message;
  throw SourceError(out.str());
}

std::vector<SourceLine> ReadSourceLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, 0, "cannot open the file for reading");
  std::vector<SourceLine> lines;
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // Binary mode leaves the '\r' of Windows line ends in place, so it is removed here on every
    // platform.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A comment starts with '#' at the start of the line or after a blank, so that
    // sharps such as F#5 stay part of their word.
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
        raw.erase(i);
        break;
      }
    }
    SourceLine line;
    line.number = number;
    line.text = raw;
    std::istringstream words(raw);
    std::string word;
    while (words >> word) line.words.push_back(word);
    // Only lines with words are kept, so callers may read words[0] unchecked. The number still
    // counts dropped lines and matches what an editor shows.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  // Reaching the end of the file also stops getline; only bad() marks a real read error.
  if (in.bad()) Fail(path, number, "read error");
  return lines;
}

double ParseNumber(const std::string& path, int line, const std::string& word) {
  double value = 0;
  const char* first = word.data();
  const char* last = first + word.size();
  // from_chars does not accept a leading '+', so it is skipped first.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  // Testing `end` rejects trailing text: "0.5s" parses as 0.5 but stops before the 's'.
  if (error != std::errc() || end != last) Fail(path, line, "'" + word + "' is not a number");
  return value;
}

int ParseInteger(const std::string& path, int line, const std::string& word) {
  int value = 0;
  const char* first = word.data();
  const char* last = first + word.size();
  if (first != last && *first == '+') ++first;
  // A value too large for int also sets an error and is reported as not a whole number.
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) Fail(path, line, "'" + word + "' is not a whole number");
  return value;
}

// Returns -1 instead of throwing, so Frequency can go on to try the word as a number.
int NoteNumberFromName(const std::string& word) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.size() < 2) return -1;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (word[i] == '#') {
    ++semitone;
    ++i;
  } else if (word[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= word.size()) return -1;
  int octave = 0;
  auto [end, error] = std::from_chars(word.data() + i, word.data() + word.size(), octave);
  if (error != std::errc() || end != word.data() + word.size()) return -1;
  // Bb3 is 11 - 1 = 10 in octave 3, so (3 + 1) * 12 + 10 gives 58. Cb4 starts from -1 and
  // correctly lands on 59, just below C4.
  int note = (octave + 1) * 12 + semitone;
  return (note < 0 || note > 127) ? -1 : note;
}

void WriteFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::string error;
  if (!plat::ReplaceFile(path, std::string(bytes.begin(), bytes.end()), &error)) throw SourceError(error);
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& extension) {
  std::error_code error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // The extension is compared with its dot, as in ".txt", and case matters.
    if (entry.is_regular_file() && entry.path().extension() == extension) names.push_back(entry.path().string());
  }
  // A folder that cannot be opened yields an empty range, so the loop does nothing and the error
  // is raised here.
  if (error) Fail(folder, 0, "cannot list the folder: " + error.message());
  std::sort(names.begin(), names.end());  // a fixed order keeps the output reproducible
  return names;
}

}  // namespace soundgen
