// The platform services the game runs on: a window (or none, headless), key polling,
// a millisecond clock, the message pump, media commands and random numbers.
// Two realisations exist behind this one interface: the SDL window with real audio, and
// the headless runner with a virtual clock, scripted keys and captured frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace plat {

// Virtual-key codes of the keys the game polls.
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SNAPSHOT = 0x2C;  // Print Screen
constexpr int VK_F1 = 0x70;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F12 = 0x7B;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_C = 'C';
constexpr int VK_V = 'V';
constexpr int VK_X = 'X';
constexpr int VK_Z = 'Z';

constexpr int kScreenWidth = 300;
constexpr int kScreenHeight = 400;

// How the window shows the picture: the window surface, an SDL renderer (GPU scaling), or the
// renderer only where graphics hardware accelerates it.
enum class RendererChoice { kAuto, kSurface, kGpu };

struct Config {
  bool headless = false;
  int scale = 0;      // 0: the largest whole scale that fits the desktop; larger ones are lowered
  bool mute = false;  // no audio device is opened
  RendererChoice renderer = RendererChoice::kAuto;
  bool vsync = false;  // the renderer waits for the display's refresh when presenting
  bool seedGiven = false;
  uint32_t seed = 0;
  long long closeAfterFrames = 0;  // headless: the close request arrives after this frame (0: never)
  std::string keysFile;            // headless: scripted keys
  std::vector<std::pair<long long, std::string>> shots;        // after frame N, write the picture as PNG
  std::vector<std::pair<long long, std::string>> windowShots;  // the same, as shown: with the overlay
  std::string frameTimesFile;                                  // real clock time of every present
  std::string mciLogFile;                                      // every media command, one a line
  std::string audioOutFile;                                    // headless: the whole mix as a WAV file
  std::string dataDir;                                         // the data folder (empty: the folder beside the binary)
  std::string workDir;  // the working folder of the best scores (empty: DefaultWorkDir())
};

// Opens the window or the headless runner. On failure returns false with one clear message.
bool Init(const Config& config, std::string* error);
// Closes the audio device and the window.
void Shutdown();

void SetCaption(const std::string& utf8);

// A key counts as pressed when it is down now, or is a tap (pressed and released with no read
// in between) that no event poll has outlived since it was first read.
bool KeyPressed(int vk);

// Whether the player has left the window: it lost the focus, or is minimised or hidden.
// Never in a headless run.
bool PlayerAway();

// True once the connection to the display was lost. It has been said in one line, and the
// close request follows at the next frame; the program should then end with a failure status.
bool DisplayLost();

// Milliseconds on a 32-bit clock; differences are taken with unsigned wrap-around.
uint32_t ClockMs();
void SleepMs(uint32_t ms);  // headless: advances the virtual clock at once
// Returns once the clock has advanced by ms since the reading `since` (at once if it has),
// waking at the very moment the clock reaches since + ms. Headless: the clock jumps there.
void SleepUntil(uint32_t since, uint32_t ms);

// Lets the platform handle pending messages once: input, repaint, the close request.
// The close request calls the close handler, which is expected not to return.
void PumpMessages();
void SetCloseHandler(std::function<void()> handler);
void RequestClose();

// Shows the top-left 300 x 400 of the back buffer at once. Counts one frame.
void Present(const Surface& back);
// One poll of a loop that waits for a key: presents nothing, pumps messages, and in a
// headless run counts as one frame and advances the virtual clock by 17 ms.
void KeyWaitPoll();
// Frames so far: presents and key-wait polls, from 1.
long long FrameCount();
// Called after every counted frame (for state dumps of the headless runner).
void SetFrameHook(std::function<void(long long frame)> hook);

// Media-control commands ("open wav/shot.wav alias wavShot", "play BGM notify from 0", ...).
// Returns 0 on success, non-zero on error; a reply, if any, is written to *reply, cut to
// replyLen - 1 characters as a fixed reply buffer would.
int MciSendString(const std::string& command, std::string* reply = nullptr, int replyLen = 0);
// Plays a whole WAV file held in memory, unless the previous one still plays.
void PlayMemoryWave(const std::vector<uint8_t>& wavBytes);

// One warning line on stderr; the game goes on.
void Warn(const std::string& message);

// The shared random generator: Singles in [0, 1).
void SeedRandom(uint32_t seed);
float Rnd();
// 32 bits drawn from the generator, to seed it afresh (each game starts from its own seed).
uint32_t DrawSeed();

// The data folder (pictures, sounds, music, stages), and the working folder of the best
// scores: Config::workDir, or else $XDG_DATA_HOME/soshojin (~/.local/share/soshojin).
const std::string& DataDir();
const std::string& WorkDir();
std::string BinaryFolder();
std::string DefaultWorkDir();
// Creates the working folder when it is missing; false with the reason when it cannot be
// created or written.
bool PrepareWorkDir(std::string* why);

// The overlay: help, volume, screenshots and short notes drawn over the presented picture
// once the game's frame is finished, never into the back buffer. Its words come from the
// game's text table, in the game's language.
struct OverlayTexts {
  std::string titleHint;  // the title's hint that F1 shows the keys
  std::string helpTitle;
  std::vector<std::string> gameKeys;                           // what each game key does, as the controls order them
  std::vector<std::pair<std::string, std::string>> otherKeys;  // a key and what it does
  std::string helpClose;
  std::string volumeTitle, music, effects, volumeHint;
  std::string saved, notSaved;  // with '%' for the file or the cause
  std::string releaseKeys;
  std::string keysTitle, pressKey, resetKeys, keysHint, keysClash, keysWindowOnly;
};
void SetOverlayTexts(const OverlayTexts& texts);
// Notes a screen asks for: the title's hint (shown for its first seconds) and "release the
// keys" (shown while asked for).
enum class OverlayNote { TitleHint, ReleaseKeys };
void ShowOverlayNote(OverlayNote note, bool shown);
// Whether a stage is being played: a panel of the overlay opened then pauses it as Escape does.
void SetStagePlaying(bool playing);
// What each line of --frame-times names after the frame's time: the screen shown, what plays
// on it (the title's demo) and the part of it (a stage's boss fight); nullptr leaves the word
// out. Only string literals: the pointer is kept, not the text. A frame shown after a wait
// for a key (which presents nothing) is marked "key-wait".
enum class FrameWord { Screen, Play, Part };
void NameFrames(FrameWord word, const char* text);

}  // namespace plat

namespace plat {
// Renders a song (.mid) or an effect (.wav) through the game's own mixer into a WAV file,
// for review. Returns false with a message on failure.
bool RenderAudioFile(const std::string& in, const std::string& out, double seconds, std::string* error);
}  // namespace plat
