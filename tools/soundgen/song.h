// A song as the song compiler builds it from its text: tracks of timed MIDI events,
// sections with their tempo and meter, and the loop seams no note may sound across.
// The text format is described in assets/songs/README.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kTicksPerQuarter = 480;
constexpr int kTicksPerSixteenth = kTicksPerQuarter / 4;

// One timed MIDI event. `order` keeps events at the same tick in a fixed,
// sensible order: notes ending, then settings, then notes starting.
struct MidiEvent {
  std::int64_t tick = 0;
  int order = 0;                     // 0 note off, 1 setting, 2 note on
  std::vector<unsigned char> bytes;  // status and data, or FF type data for meta events
};

struct TrackSetup {
  int program = 0;  // GM program 1..128 as written, 0 = none
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  int velocity = 100;  // notes' velocity; drum hits are scaled by velocity/100
};

struct Track {
  std::string name;
  int channel = 1;  // 1..16; 10 is the GM drum channel
  TrackSetup setup;
  std::vector<MidiEvent> events;
  bool IsDrums() const { return channel == 10; }
};

struct Meter {
  int beats = 4;
  int unit = 4;  // 4 = quarter notes, 8 = eighths
  int Sixteenths() const { return beats * 16 / unit; }
};

struct Section {
  std::string name;
  int start = 0;  // in sixteenths
  int end = 0;
  double tempo = 0;         // quarter notes per minute
  std::vector<Meter> bars;  // one entry per bar
};

struct Song {
  std::string name;  // output file name without ".mid"
  std::string title;
  double tempo = 120;
  std::vector<int> seams;  // song positions (sixteenths) no note may sound across
  std::vector<Track> tracks;
  std::vector<Section> sections;
  std::vector<MidiEvent> conductor;
  int End() const { return sections.empty() ? 0 : sections.back().end; }
};

// Reads and compiles one song file; throws SourceError naming file and line.
Song ReadSong(const std::string& path);

// The Standard MIDI File (format 1) of a compiled song.
std::vector<unsigned char> EncodeMidiFile(const Song& song);

}  // namespace soundgen
