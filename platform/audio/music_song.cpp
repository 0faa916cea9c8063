/*
 * Turns the bytes of a Standard MIDI File into a Song: channel events in time order, stamped in
 * ticks and microseconds, plus the tempo map that converts between the two. ParseSong checks the
 * header and hands the track chunks to ParseTrack one by one, then merges, sorts and times the
 * results. That order matters: event times come from the finished tempo map, which in turn needs
 * the sorted tempo events of the whole file. Failures travel up as a false return with the reason
 * in *error.
 */
#include "platform/audio/music_song.h"

#include <algorithm>
#include <cstring>

#include "platform/files/whole_file.h"

namespace media {

namespace {

// The top byte is widened before the shift, because 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t Be32(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// A tempo event as the track holds it; its start time is unknown until the tempo events of the
// whole file are sorted.
struct TempoEvent {
  uint32_t tick;
  uint32_t microsPerQuarter;
};

// Reads one MTrk body into absolute-tick events. Returns false when it is damaged.
bool ParseTrack(const uint8_t* p, size_t size, std::vector<MidiEvent>& events, std::vector<TempoEvent>& tempos,
                uint32_t& endTick, std::string* error) {
  size_t pos = 0;
  uint64_t tick = 0;
  uint8_t running = 0;
  // Variable-length number: seven bits a byte, high bit set while more follow. 0x81 0x48 gives (1
  // << 7) | 0x48 = 200. It fails at the end of the track or when a fourth byte still asks for
  // more.
  auto readVar = [&](uint32_t& value) -> bool {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos >= size) return false;
      uint8_t b = p[pos++];
      value = (value << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  };
  while (pos < size) {
    uint32_t delta;
    if (!readVar(delta)) {
      *error = "a track is cut short";
      return false;
    }
    // Summed in 64 bits and checked after each delta, so the later casts to 32 bits lose nothing.
    tick += delta;
    if (tick > 0x7FFFFFFF) {
      *error = "a track is too long";
      return false;
    }
    if (pos >= size) {
      *error = "a track is cut short";
      return false;
    }
    uint8_t status = p[pos];
    if (status == 0xFF) {
      if (pos + 2 > size) {
        *error = "a track is cut short";
        return false;
      }
      uint8_t type = p[pos + 1];
      pos += 2;
      uint32_t len;
      // readVar leaves pos at or below size, so the subtraction cannot wrap, and a length that
      // passes keeps the skip inside the track.
      if (!readVar(len) || len > size - pos) {
        *error = "a meta event is cut short";
        return false;
      }
      if (type == 0x51 && len == 3) {
        uint32_t us = (p[pos] << 16) | (p[pos + 1] << 8) | p[pos + 2];
        // A tempo of 0 is dropped: it would make microsPerTick 0, by which MicrosToTick divides.
        if (us > 0) tempos.push_back({static_cast<uint32_t>(tick), us});
      }
      pos += len;
      if (type == 0x2F) break;  // end of track
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      ++pos;
      uint32_t len;
      if (!readVar(len) || len > size - pos) {
        *error = "a system-exclusive event is cut short";
        return false;
      }
      pos += len;  // system-exclusive data is not played
      continue;
    }
    // A byte without the high bit is already data: the last channel status applies again and pos
    // stays put. After 90 3C 64, a delta and then 40 64 is another note-on for channel 0.
    if (status & 0x80) {
      if (status >= 0xF0) {
        *error = "a track holds a system message that a file may not hold";
        return false;
      }
      running = status;
      ++pos;
    } else if (running == 0) {
      *error = "a track starts with data and no status";
      return false;
    }
    // Program change and channel pressure carry one data byte, the other channel messages two.
    int dataBytes = ((running & 0xF0) == 0xC0 || (running & 0xF0) == 0xD0) ? 1 : 2;
    if (pos + dataBytes > size) {
      *error = "a track is cut short";
      return false;
    }
    MidiEvent e;
    e.tick = static_cast<uint32_t>(tick);
    e.status = running;
    e.data1 = p[pos] & 0x7F;
    e.data2 = dataBytes == 2 ? (p[pos + 1] & 0x7F) : 0;
    pos += dataBytes;
    events.push_back(e);
  }
  // Includes the delta before the end-of-track event, so silence after the last note counts
  // towards the length.
  endTick = std::max(endTick, static_cast<uint32_t>(tick));
  return true;
}

}  // namespace

// The last tempo change at or before the tick governs it. With 96 ticks per quarter at 500000
// microseconds, and 250000 from tick 96, tick 192 gives 500000 + 96 * 2604.17, about 750000.
double Song::TickToMicros(double tick) const {
  auto it = std::upper_bound(tempo.begin(), tempo.end(), tick,
                             [](double t, const TempoChange& c) { return t < c.tick; });
  const TempoChange& c = *(it == tempo.begin() ? it : it - 1);
  return c.startMicros + (tick - c.tick) * c.microsPerTick;
}

// The inverse of TickToMicros, searching the same map by start time; it relies on microsPerTick
// being above 0.
double Song::MicrosToTick(double micros) const {
  auto it = std::upper_bound(tempo.begin(), tempo.end(), micros,
                             [](double m, const TempoChange& c) { return m < c.startMicros; });
  const TempoChange& c = *(it == tempo.begin() ? it : it - 1);
  return c.tick + (micros - c.startMicros) / c.microsPerTick;
}

bool ParseSong(const uint8_t* data, size_t size, Song* out, std::string* error) {
  if (size < 14 || std::memcmp(data, "MThd", 4) != 0 || Be32(data + 4) < 6) {
    *error = "not a Standard MIDI File";
    return false;
  }
  uint32_t headerLen = Be32(data + 4);
  int format = Be16(data + 8);
  int tracks = Be16(data + 10);
  uint16_t division = Be16(data + 12);
  if (format > 2) {
    *error = "unknown MIDI file format " + std::to_string(format);
    return false;
  }
  if (division == 0) {
    *error = "the file's division is 0";
    return false;
  }
  // Built apart and moved to *out at the very end, so a failed parse leaves the caller's song as
  // it was.
  Song song;
  double smpteMicrosPerTick = 0;
  if (division & 0x8000) {
    // Time code division: a fixed number of ticks per second, and no tempo. Song-pointer
    // units then count sixteenths at the standard 120 beats per minute.
    int fps = -static_cast<int8_t>(division >> 8);
    int perFrame = division & 0xFF;
    if (fps <= 0 || perFrame == 0) {
      *error = "the file's time code division is invalid";
      return false;
    }
    // 25 frames of 40 ticks give 1000 ticks a second, so 1000 microseconds a tick and a division
    // of 500. A rate of 29 is counted as 30.
    int ticksPerSecond = (fps == 29 ? 30 : fps) * perFrame;
    smpteMicrosPerTick = 1e6 / ticksPerSecond;
    song.division = std::max(1, ticksPerSecond / 2);
  } else {
    song.division = division;
  }

  std::vector<std::vector<MidiEvent>> perTrack;
  std::vector<TempoEvent> tempos;
  // The header's own length is used, so a header longer than 6 bytes is skipped whole.
  size_t pos = 8 + static_cast<size_t>(headerLen);
  uint32_t formatTwoOffset = 0;  // format 2 plays its patterns one after another
  int found = 0;
  while (pos + 8 <= size && found < tracks) {
    uint32_t len = Be32(data + pos + 4);
    if (len > size - pos - 8) {
      *error = "a track is cut short";
      return false;
    }
    if (std::memcmp(data + pos, "MTrk", 4) == 0) {
      std::vector<MidiEvent> events;
      std::vector<TempoEvent> trackTempos;
      uint32_t end = 0;
      if (!ParseTrack(data + pos + 8, len, events, trackTempos, end, error)) return false;
      if (format == 2) {
        // Events and tempos must shift together: if the first pattern ends at tick 384, tick 0 of
        // the second becomes 384.
        for (auto& e : events) e.tick += formatTwoOffset;
        for (auto& t : trackTempos) t.tick += formatTwoOffset;
        end += formatTwoOffset;
        formatTwoOffset = end;
      }
      song.lengthTicks = std::max(song.lengthTicks, end);
      perTrack.push_back(std::move(events));
      tempos.insert(tempos.end(), trackTempos.begin(), trackTempos.end());
      ++found;
    }
    // Chunks of other kinds are stepped over too, and do not count as tracks.
    pos += 8 + static_cast<size_t>(len);
  }
  if (found == 0) {
    *error = "it has no tracks";
    return false;
  }
  for (auto& t : perTrack) song.events.insert(song.events.end(), t.begin(), t.end());
  // Stability keeps events of one tick in file order, so a program change written before a note
  // still precedes it.
  std::stable_sort(song.events.begin(), song.events.end(),
                   [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
  if (!song.events.empty()) song.lengthTicks = std::max(song.lengthTicks, song.events.back().tick);

  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoEvent& a, const TempoEvent& b) { return a.tick < b.tick; });
  double startMicrosPerTick = smpteMicrosPerTick > 0 ? smpteMicrosPerTick : 500000.0 / song.division;
  // The entry at tick 0 keeps the map from being empty, as both conversions require. Without a
  // tempo event it means 500000 microseconds a quarter, 120 beats a minute.
  song.tempo.push_back({0, startMicrosPerTick, 0.0});
  if (smpteMicrosPerTick == 0) {
    for (const TempoEvent& t : tempos) {
      Song::TempoChange& last = song.tempo.back();
      double perTick = static_cast<double>(t.microsPerQuarter) / song.division;
      // Several tempos on one tick leave one entry and the last wins; a tempo at tick 0 thus
      // replaces the default.
      if (t.tick == last.tick) {
        last.microsPerTick = perTick;
        continue;
      }
      double start = last.startMicros + (t.tick - last.tick) * last.microsPerTick;
      song.tempo.push_back({t.tick, perTick, start});
    }
  }
  for (MidiEvent& e : song.events) e.micros = song.TickToMicros(e.tick);
  *out = std::move(song);
  return true;
}

bool LoadSongFile(const std::string& path, Song* out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(path, &bytes, error)) return false;
  return ParseSong(bytes.data(), bytes.size(), out, error);
}

}  // namespace media
