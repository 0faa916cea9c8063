// The songs rendered at build time for a build without a synthesiser: each file holds exactly
// the frames the song cache would render (so positions and seeks stay exact to the frame), is
// found by its MIDI file's content, and a missing one costs one warning and the music only.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/music_cache.h"
#include "platform/audio/song_store.h"
#include "platform/files/whole_file.h"

using namespace media;

namespace {

namespace fs = std::filesystem;
// The same rate decodes the rendered files, counts a song's frames and runs the mixer. The frame
// counts can only be compared while all three agree.
constexpr int kRate = 44100;
const fs::path kData = SOSHOJIN_DATA_DIR;

struct GameSong {
  std::vector<uint8_t> bytes;
  std::shared_ptr<Song> song = std::make_shared<Song>();
};

// A failed read or parse is recorded with EXPECT and the song is still returned, because ASSERT
// needs a function that returns void. The raw bytes stay beside the parsed song since SongFileName
// works from them.
GameSong Load(const std::string& name) {
  GameSong s;
  std::string error;
  EXPECT_TRUE(plat::ReadWholeFile((kData / "midi" / (name + ".mid")).string(), &s.bytes, &error)) << error;
  EXPECT_TRUE(ParseSong(s.bytes.data(), s.bytes.size(), s.song.get(), &error)) << error;
  return s;
}

TEST(SongStore, EachRenderingHoldsExactlyTheFramesOfItsSong) {
  if (!fs::exists(kData / "music")) GTEST_SKIP() << "the music target (oggenc) was not built";
  for (const char* name : {"stage1", "stage2", "stage3", "stage4", "stage5", "stage6", "sselect"}) {
    SCOPED_TRACE(name);
    const GameSong s = Load(name);
    SongPcm pcm;
    std::string error;
    ASSERT_TRUE(DecodeSongFile((kData / "music" / SongFileName(s.bytes)).string(), kRate, &pcm, &error)) << error;
    EXPECT_EQ(pcm.Frames(), SongPcmFrames(*s.song, kRate));
    int loud = 0;
    // Counts samples, not frames, beyond 2000 either way, so a file of the right length that holds
    // only near silence fails.
    for (int16_t v : pcm.samples) loud += v > 2000 || v < -2000;
    EXPECT_GT(loud, 1000) << "silent";
  }
}

TEST(SongStore, AMissingOrWrongFileWarnsOnceAndTheSongStaysSilent) {
  const fs::path folder = fs::temp_directory_path() / ("song-store-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const GameSong s = Load("stage1");
  // The junk begins with the marker of an Ogg page but ends after seven bytes, so looking at the
  // first four bytes is not enough to reject it.
  std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 0, 1, 2};
  const fs::path wrong = folder / SongFileName(Load("stage2").bytes);
  { std::ofstream(wrong, std::ios::binary).write(reinterpret_cast<const char*>(junk.data()), junk.size()); }
  // Nothing in the folder matches stage1, while the name for stage2 leads to the junk. Each song
  // gets a new mixer, store and warning list.
  for (const GameSong& song : {s, Load("stage2")}) {
    Mixer mixer(kRate);
    // Declared before the store, whose callback holds a reference to it, so the list outlives the
    // store.
    std::vector<std::string> warnings;
    SongStore store(mixer, folder.string(), [&](const std::string& w) { warnings.push_back(w); });
    mixer.SetSong(song.song);
    mixer.PlaySong();
    store.SongOpened(song.bytes, song.song);
    // Opening the same song again must not add a second warning.
    store.SongOpened(song.bytes, song.song);
    // 512 stereo frames take 1024 samples.
    std::vector<int16_t> out(2 * 512);
    mixer.Render(out.data(), 512);
    EXPECT_FALSE(mixer.SongFromPcm());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((folder / SongFileName(song.bytes)).string()), std::string::npos) << warnings[0];
  }
  fs::remove_all(folder);
}

TEST(SongStore, AFoundRenderingPlaysFromTheNextBlock) {
  if (!fs::exists(kData / "music")) GTEST_SKIP() << "the music target (oggenc) was not built";
  const GameSong s = Load("sselect");
  Mixer mixer(kRate);
  SongStore store(mixer, (kData / "music").string(), [](const std::string& w) { ADD_FAILURE() << w; });
  mixer.SetSong(s.song);
  mixer.PlaySong();
  store.SongOpened(s.bytes, s.song);
  std::vector<int16_t> out(2 * 512);
  // One block is rendered before the check, since the rendering is expected to take over at a
  // block's start.
  mixer.Render(out.data(), 512);
  EXPECT_TRUE(mixer.SongFromPcm());
}

}  // namespace
