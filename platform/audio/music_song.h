// A Standard MIDI File read into one time-ordered list of channel events with its tempo map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace media {

struct MidiEvent {
  uint32_t tick = 0;
  uint8_t status = 0;  // channel voice message: 0x80..0xEF
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  double micros = 0;  // song time of `tick`
};

struct Song {
  int division = 96;              // ticks per quarter note
  uint32_t lengthTicks = 0;       // the end of the longest track
  std::vector<MidiEvent> events;  // all tracks merged, by tick, in file order within a tick

  struct TempoChange {
    uint32_t tick;
    double microsPerTick;
    double startMicros;  // song time at `tick`
  };
  std::vector<TempoChange> tempo;  // from tick 0, never empty

  double TickToMicros(double tick) const;
  double MicrosToTick(double micros) const;
  // Song-pointer units: sixteenth notes of the file's own division.
  double UnitsToTicks(double units) const { return units * division / 4.0; }
  double TicksToUnits(double ticks) const { return ticks * 4.0 / division; }
};

// Parses an SMF (format 0, 1 or 2) held in memory. On failure returns false and says why.
bool ParseSong(const uint8_t* data, size_t size, Song* out, std::string* error);
bool LoadSongFile(const std::string& path, Song* out, std::string* error);

}  // namespace media
