// Compiles the note text of one track in one section (a small Music Macro Language)
// into notes. The language is described in assets/songs/README.md.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace soundgen {

struct CompiledNote {
  std::int64_t on = 0;
  std::int64_t off = 0;
  int note = 60;
  int velocity = 100;
};

struct ProgramChange {
  std::int64_t tick = 0;
  int program = 1;
};

// Everything the compiler needs to know about the place it writes into.
struct MmlPlace {
  std::string path;
  std::int64_t sectionStart = 0;  // ticks
  std::int64_t sectionEnd = 0;
  std::set<std::int64_t> barLines;  // ticks where '|' may stand
  const std::map<std::string, std::string>* macros = nullptr;
  int velocity = 100;  // the track's velocity at the section start
};

// State that runs on from one line of a track's section text to the next.
class MmlCompiler {
 public:
  explicit MmlCompiler(const MmlPlace& place);
  void CompileLine(const std::string& text, int line);
  // Checks that the text filled the section exactly; returns the notes.
  void Finish(int line);

  std::vector<CompiledNote> notes;
  std::vector<ProgramChange> programs;
  std::int64_t Tick() const { return tick_; }

 private:
  std::string Expand(const std::string& text, int depth) const;
  void Run(const std::string& text);
  int ReadNumber(std::size_t& i, const std::string& text, bool allowSign);
  bool HasNumber(std::size_t i, const std::string& text) const;
  std::int64_t ReadLength(std::size_t& i, const std::string& text);
  int ReadPitch(std::size_t& i, const std::string& text, int octave);
  void Sound(const std::vector<int>& pitches, std::int64_t length, bool tie);
  [[noreturn]] void Error(const std::string& message) const;

  MmlPlace place_;
  int line_ = 0;
  std::int64_t tick_ = 0;
  int octave_ = 4;
  std::int64_t length_ = 240;
  int velocity_ = 100;
  int gate_ = 7;
  int transpose_ = 0;
  std::vector<std::size_t> tied_;  // notes waiting for the next note of their pitch
};

}  // namespace soundgen
