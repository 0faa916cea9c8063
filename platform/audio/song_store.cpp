/*
 * Finds and decodes the prerendered Ogg Vorbis version of a song and hands its PCM to the mixer.
 * SongOpened derives the file name from a hash of the MIDI bytes, has DecodeSongFile read the
 * whole file at the mixer's rate, and passes the result on together with the song. A failure
 * leaves the mixer without PCM for that song and is reported through the callback once per store.
 */
#include "platform/audio/song_store.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <cstdio>
#include <cstdlib>

#include "platform/files/whole_file.h"

#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace media {

// Sixteen hex digits with leading zeros, so the name has a fixed length. Changing one byte of the
// MIDI file leads to another name, and its rendering must be stored under that.
std::string SongFileName(const std::vector<uint8_t>& midi) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(XXH3_64bits(midi.data(), midi.size())));
  return std::string(text) + ".ogg";
}

bool DecodeSongFile(const std::string& path, int rate, SongPcm* out, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string cause;
  if (!plat::ReadWholeFile(path, &bytes, &cause)) {
    *error = "cannot read the song '" + path + "': " + cause;
    return false;
  }
  int channels = 0, fileRate = 0;
  short* samples = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &fileRate,
                                              &samples);
  if (frames < 0 || samples == nullptr) {
    *error = "'" + path + "' is no Ogg Vorbis file the game can read";
    return false;
  }
  // Nothing is resampled here: the sequencer reads PCM by frame number, so another rate would
  // shift both pitch and position.
  if (channels != 2 || fileRate != rate) {
    std::free(samples);
    *error = "'" + path + "' is not stereo at " + std::to_string(rate) + " Hz";
    return false;
  }
  out->rate = rate;
  // The decoder counts frames per channel, hence two samples for each. Its buffer comes from
  // malloc and is freed once copied.
  out->samples.assign(samples, samples + static_cast<size_t>(frames) * 2);
  std::free(samples);
  return true;
}

SongStore::SongStore(Mixer& mixer, std::string folder, Warn warn)
    : mixer_(mixer), folder_(std::move(folder)), warn_(std::move(warn)) {}

void SongStore::SongOpened(const std::vector<uint8_t>& fileBytes, std::shared_ptr<const Song> song) {
  auto pcm = std::make_shared<SongPcm>();
  std::string error;
  if (!DecodeSongFile(folder_ + "/" + SongFileName(fileBytes), mixer_.Rate(), pcm.get(), &error)) {
    if (!warned_ && warn_) warn_(error + "; the music is off, the effects play");
    // Set even when there is no callback. Later songs are still tried, but their failures stay
    // silent.
    warned_ = true;
    return;
  }
  mixer_.SetSongPcm(std::move(song), std::move(pcm));
}

}  // namespace media
