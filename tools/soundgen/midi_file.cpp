// Writes a compiled song as a Standard MIDI File, format 1: a conductor track with
// tempo, meter and section markers, then one track per instrument.
#include <algorithm>

#include "song.h"

namespace soundgen {
namespace {

// Writes seven bits per byte, highest group first, with the top bit set on all but the last byte.
// The groups are collected lowest first and then reversed: 480 gives 0x60 and 0x83, written as 83
// 60. Five bytes hold any 32-bit value.
void PutVariable(std::vector<unsigned char>& out, std::uint32_t value) {
  unsigned char bytes[5];
  int n = 0;
  bytes[n++] = value & 0x7F;
  while (value >>= 7) bytes[n++] = static_cast<unsigned char>(0x80 | (value & 0x7F));
  while (n > 0) out.push_back(bytes[--n]);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

std::vector<unsigned char> TrackChunk(std::vector<MidiEvent> events, const std::string& name, std::int64_t end) {
  // Delta times need ascending ticks. Within one tick the order field decides, and the stable sort
  // keeps equal events in the sequence they were added.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<unsigned char> body;
  auto put = [&](std::int64_t delta, const std::vector<unsigned char>& bytes) {
    PutVariable(body, static_cast<std::uint32_t>(delta));
    // Meta events arrive as FF, type and data without a length; it is inserted here, so callers
    // must not include one.
    if (bytes[0] == 0xFF) {  // meta event: FF type length data
      body.push_back(0xFF);
      body.push_back(bytes[1]);
      PutVariable(body, static_cast<std::uint32_t>(bytes.size() - 2));
      body.insert(body.end(), bytes.begin() + 2, bytes.end());
    } else {
      body.insert(body.end(), bytes.begin(), bytes.end());
    }
  };
  if (!name.empty()) {
    std::vector<unsigned char> meta = {0xFF, 0x03};
    meta.insert(meta.end(), name.begin(), name.end());
    put(0, meta);
  }
  std::int64_t now = 0;
  for (const MidiEvent& e : events) {
    // Events hold absolute ticks but the file wants distances: ticks 0, 240, 240 become 0, 240, 0.
    put(e.tick - now, e.bytes);
    now = e.tick;
  }
  // The end-of-track event sits at the song's end in every track, so end must not lie before the
  // last event.
  put(end - now, {0xFF, 0x2F});
  std::vector<unsigned char> chunk = {'M', 'T', 'r', 'k'};
  // The length covers the body only, not the eight header bytes, so the body has to be complete
  // first.
  Put32(chunk, static_cast<std::uint32_t>(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

}  // namespace

std::vector<unsigned char> EncodeMidiFile(const Song& song) {
  std::vector<unsigned char> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  // One more than the instruments, for the conductor track, which is written first.
  const std::size_t tracks = song.tracks.size() + 1;
  out.push_back(static_cast<unsigned char>(tracks >> 8));
  out.push_back(static_cast<unsigned char>(tracks));
  out.push_back(static_cast<unsigned char>(kTicksPerQuarter >> 8));
  out.push_back(static_cast<unsigned char>(kTicksPerQuarter & 0xFF));
  const std::int64_t end = static_cast<std::int64_t>(song.End()) * kTicksPerSixteenth;
  auto add = [&](const std::vector<unsigned char>& chunk) { out.insert(out.end(), chunk.begin(), chunk.end()); };
  add(TrackChunk(song.conductor, "", end));
  for (const Track& t : song.tracks) add(TrackChunk(t.events, t.name, end));
  return out;
}

}  // namespace soundgen
