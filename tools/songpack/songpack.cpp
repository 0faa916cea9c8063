// Renders each song as the song cache does (the same mixer, soundfont and length) into a WAV
// file named as the song store looks it up, for a build without a synthesiser; the build then
// compresses them to Ogg Vorbis.
//   songpack OUT_DIR RATE SONG.mid...
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/music_cache.h"
#include "platform/audio/song_store.h"
#include "platform/audio/wav_data.h"
#include "platform/files/whole_file.h"
#include "platform/media/media_session.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "songpack: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Fail("usage: songpack OUT_DIR RATE SONG.mid...");
  const std::string out = argv[1];
  const int rate = std::atoi(argv[2]);
  std::string error;
  media::Mixer probe(rate);
  if (!media::LoadAnySoundfont(probe, &error)) return Fail(error);
  const std::atomic<bool> cancel{false};
  for (int i = 3; i < argc; ++i) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(argv[i], &bytes, &error)) return Fail(error);
    auto song = std::make_shared<media::Song>();
    if (!media::ParseSong(bytes.data(), bytes.size(), song.get(), &error)) return Fail(argv[i] + (": " + error));
    std::string name = media::SongFileName(bytes);
    name.replace(name.size() - 4, 4, ".wav");
    media::WavWriter wav;
    if (!wav.Open(out + "/" + name, rate, &error)) return Fail(error);
    const bool rendered = media::RenderSongPcm(
        probe.SoundfontPath(), rate, song,
        [&](const int16_t* frames, int count) {
          wav.Write(frames, static_cast<size_t>(count));
          return true;
        },
        cancel, &error);
    if (!rendered) return Fail(argv[i] + (": " + error));
    if (!wav.Close()) return Fail("cannot write " + out + "/" + name);
  }
  return 0;
}
