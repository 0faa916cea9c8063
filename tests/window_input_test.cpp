// The window's keys and pads, driven through SDL's own event queue on its dummy video driver:
// keys by their place on any keyboard layout, game controllers on SDL's virtual joystick
// (plugged and pulled at will), the controls and mapping files, the close keys, and the
// player leaving the window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "data_test_support.h"
#include "frontend/title_menu.h"
#include "platform/platform.h"
#include "platform/window/injected_input.h"
#include "play_fixture.h"
#include "shell/input.h"

namespace {

namespace fs = std::filesystem;

// Injects keys, window changes and virtual pads into the platform layer and checks which game keys
// it then reports. The fixture gives each test a temporary configuration folder and its own
// environment; files a test wants read at the start are written there before Open. An injected
// event counts only once it is pumped, so the usual path is inject, Pump, Held. Held looks only at
// the keys in this list, so a key missing here would never show in a result. The tests that run
// menus or stage code get out of them by throwing from a screen listener or frame hook.
const int kGameVks[] = {plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN,  plat::VK_X,
                        plat::VK_V,    plat::VK_Z,     plat::VK_C,  plat::VK_SPACE, plat::VK_ESCAPE};

// SetUp prepares folder and environment but leaves Open to the test, which may first write its
// files. A test may also call Shutdown and Open again to play a second run in the same folder.
class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the template is a writable string and dir is taken
    // from it only after the call.
    std::string tmpl = (fs::temp_directory_path() / "soshojin_input_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    fs::create_directories(dir / "soshojin");
    Set("SDL_VIDEODRIVER", "dummy");
    // The dummy window never has the keyboard focus, which would hold back pad presses.
    Set("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    // Makes dir/soshojin the configuration folder, so the tester's own controls and settings are
    // neither read nor changed.
    Set("XDG_CONFIG_HOME", dir.string());
    // A mapping file named in the tester's shell could otherwise change what the pads do.
    Set("SDL_GAMECONTROLLERCONFIG_FILE", std::nullopt);
  }
  void TearDown() override {
    // Calls the platform directly, since Detach would erase from the set while this loop walks it.
    // Pads go before Shutdown, while the platform is still up.
    for (int pad : pads) plat::DetachVirtualPad(pad);
    plat::SetCloseHandler(nullptr);
    // Some tests have already shut down by themselves, so Shutdown has to bear a second call.
    plat::Shutdown();
    fs::remove_all(dir);
    for (const auto& [name, value] : savedEnvironment) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

  // Sets (or with nullopt removes) a variable until the test ends.
  void Set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first Set of a name saves the old value. The mapping test sets
    // SDL_GAMECONTROLLERCONFIG_FILE several times, and a later save would keep the test's own
    // value instead of the tester's.
    if (!savedEnvironment.count(name)) {
      const char* old = std::getenv(name.c_str());
      savedEnvironment[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  void Open() {
    plat::Config config;
    config.mute = true;
    config.workDir = dir.string();
    std::string error;
    ASSERT_TRUE(plat::Init(config, &error)) << error;
    // The handler only counts, so a test goes on after a close request. It holds this, which is
    // why TearDown clears it.
    plat::SetCloseHandler([this] { ++closes; });
  }

  int Attach(const plat::VirtualPadShape& entry = {}) {
    std::string error;
    const int pad = plat::AttachVirtualPad(entry, &error);
    // EXPECT, because a gtest ASSERT cannot return from a function with a result. Callers
    // therefore check the pad number with their own ASSERT_GE.
    EXPECT_GE(pad, 0) << error;
    if (pad >= 0) pads.insert(pad);
    Pump();
    return pad;
  }
  void Detach(int pad) {
    plat::DetachVirtualPad(pad);
    pads.erase(pad);
    Pump();
  }

  // Twice: SDL turns joystick changes into controller events one pump later.
  static void Pump() {
    plat::PumpMessages();
    plat::PumpMessages();
  }

  // The game keys held now: read once and past one more event poll, so that a key's memory
  // of a tap is spent.
  static std::set<int> Held() {
    std::set<int> held;
    // The answers are dropped on purpose: reading a key spends its remembered tap. Without this
    // pass a key already released could still count as held.
    for (int vk : kGameVks) plat::KeyPressed(vk);
    plat::PumpMessages();
    for (int vk : kGameVks) {
      if (plat::KeyPressed(vk)) held.insert(vk);
    }
    return held;
  }

  void Key(const std::string& place, const std::string& name, bool down) {
    // A failed ASSERT here leaves only Key, not the calling test, which runs on with the failure
    // recorded.
    ASSERT_TRUE(plat::InjectKey(place, name, down)) << place;
    Pump();
  }

  fs::path dir;
  std::map<std::string, std::optional<std::string>> savedEnvironment;
  std::set<int> pads;
  int closes = 0;
};

TEST_F(WindowInput, KeysAreReadByTheirPlaceOnEveryLayout) {
  Open();
  struct Case {
    const char* layout;
    const char* place;  // the US key at that place
    const char* name;   // what the layout prints on it
    // Empty where the place is none of the game's, whatever is printed on it: Dvorak prints X on
    // the key at B, and that does nothing.
    std::set<int> held;
  } cases[] = {
      {"German", "Z", "Y", {plat::VK_Z}},
      {"German", "Y", "Z", {}},
      {"French", "Z", "W", {plat::VK_Z}},
      {"French", "W", "Z", {}},
      {"French", "Q", "A", {}},
      {"Dvorak", "X", "Q", {plat::VK_X}},
      {"Dvorak", "V", "K", {plat::VK_V}},
      {"Dvorak", "C", "J", {plat::VK_C}},
      {"Dvorak", "B", "X", {}},
      {"any", "Space", "Space", {plat::VK_SPACE}},
      {"any", "Left", "Left", {plat::VK_LEFT}},
      {"any", "Escape", "Escape", {plat::VK_ESCAPE}},
  };
  for (const Case& c : cases) {
    Key(c.place, c.name, true);
    EXPECT_EQ(Held(), c.held) << c.layout << " key at " << c.place;
    Key(c.place, c.name, false);
    EXPECT_EQ(Held(), std::set<int>{}) << c.layout << " key at " << c.place << " released";
  }
}

TEST_F(WindowInput, CtrlQClosesAsTheCloseButtonDoes) {
  Open();
  Key("Q", "Q", true);
  Key("Q", "Q", false);
  EXPECT_EQ(closes, 0) << "Q alone";
  // The last argument holds Ctrl. Unlike the game keys, this shortcut goes by the printed letter,
  // so the French key at A that prints Q closes too.
  ASSERT_TRUE(plat::InjectKey("Q", "Q", true, true));
  plat::PumpMessages();
  EXPECT_EQ(closes, 1);
  // On a French keyboard the Q is where a US keyboard has its A.
  ASSERT_TRUE(plat::InjectKey("A", "Q", true, true));
  plat::PumpMessages();
  EXPECT_EQ(closes, 2);
}

TEST_F(WindowInput, PadButtonsStickAndDpadAreTheGameKeys) {
  Open();
  const int pad = Attach();
  ASSERT_GE(pad, 0);
  const struct {
    const char* button;
    int vk;
  } buttons[] = {
      {"a", plat::VK_X},         {"b", plat::VK_V},         {"leftshoulder", plat::VK_Z}, {"rightshoulder", plat::VK_C},
      {"start", plat::VK_SPACE}, {"dpleft", plat::VK_LEFT}, {"dpright", plat::VK_RIGHT},  {"dpup", plat::VK_UP},
      {"dpdown", plat::VK_DOWN}};
  for (const auto& b : buttons) {
    ASSERT_TRUE(plat::SetVirtualPadButton(pad, b.button, true)) << b.button;
    Pump();
    // Compares the whole set, so a button that gave a second game key as well would also fail.
    EXPECT_EQ(Held(), std::set<int>{b.vk}) << b.button;
    ASSERT_TRUE(plat::SetVirtualPadButton(pad, b.button, false));
    Pump();
    EXPECT_EQ(Held(), std::set<int>{}) << b.button << " released";
  }
  for (const char* unbound : {"x", "y", "back"}) {
    ASSERT_TRUE(plat::SetVirtualPadButton(pad, unbound, true));
    Pump();
    EXPECT_EQ(Held(), std::set<int>{}) << unbound;
    plat::SetVirtualPadButton(pad, unbound, false);
  }
  // Negative is left or up. 6000 counts as rest and 20000 as held, so the threshold lies somewhere
  // between; the right stick does nothing even at the end of its range.
  const struct {
    const char* axis;
    int value;
    std::set<int> held;
  } sticks[] = {{"leftx", -20000, {plat::VK_LEFT}},
                {"leftx", 20000, {plat::VK_RIGHT}},
                {"leftx", 6000, {}},
                {"leftx", -6000, {}},
                {"lefty", -20000, {plat::VK_UP}},
                {"lefty", 32767, {plat::VK_DOWN}},
                {"rightx", -32768, {}}};
  for (const auto& s : sticks) {
    ASSERT_TRUE(plat::SetVirtualPadAxis(pad, s.axis, s.value));
    Pump();
    EXPECT_EQ(Held(), s.held) << s.axis << " " << s.value;
    plat::SetVirtualPadAxis(pad, s.axis, 0);
    Pump();
    EXPECT_EQ(Held(), std::set<int>{}) << s.axis << " back at rest";
  }
}

TEST_F(WindowInput, AKeyIsHeldWhileTheKeyboardOrAPadHoldsIt) {
  Open();
  const int pad = Attach();
  ASSERT_GE(pad, 0);
  const int other = Attach({true, 15, 0x1209, 0x5351, "second test pad"});
  ASSERT_GE(other, 0);
  // Three holders of the same game key are let go one by one. A single shared flag would already
  // be cleared by the first release.
  Key("X", "X", true);
  plat::SetVirtualPadButton(pad, "a", true);
  plat::SetVirtualPadButton(other, "a", true);
  Pump();
  plat::SetVirtualPadButton(pad, "a", false);
  Pump();
  EXPECT_EQ(Held(), std::set<int>{plat::VK_X}) << "the keyboard and the second pad still hold it";
  Key("X", "X", false);
  EXPECT_EQ(Held(), std::set<int>{plat::VK_X}) << "the second pad still holds it";
  plat::SetVirtualPadButton(other, "a", false);
  Pump();
  EXPECT_EQ(Held(), std::set<int>{});
  // Losing the focus lets the keyboard's keys go, not a pad's.
  Key("Left", "Left", true);
  // The pad's start button stands for VK_SPACE, so after the focus is lost that key alone remains
  // and Left is gone, though its release was never injected.
  plat::SetVirtualPadButton(pad, "start", true);
  Pump();
  ASSERT_TRUE(plat::InjectWindowChange(plat::WindowChange::FocusLost));
  Pump();
  EXPECT_EQ(Held(), std::set<int>{plat::VK_SPACE});
}

TEST_F(WindowInput, APadPulledOutWhileHeldLetsGoAndAnotherCanComeIn) {
  Open();
  const int pad = Attach();
  ASSERT_GE(pad, 0);
  plat::SetVirtualPadButton(pad, "a", true);
  // A button and a stick are held together, because both kinds of input have to be dropped when
  // the pad goes; no release is sent for either.
  plat::SetVirtualPadAxis(pad, "leftx", -30000);
  Pump();
  ASSERT_EQ(Held(), (std::set<int>{plat::VK_X, plat::VK_LEFT}));
  Detach(pad);
  EXPECT_EQ(Held(), std::set<int>{}) << "nothing stays held";
  const int next = Attach();
  ASSERT_GE(next, 0);
  plat::SetVirtualPadButton(next, "b", true);
  Pump();
  // Exactly V: the X and Left of the first pad must not come back with the new one.
  EXPECT_EQ(Held(), std::set<int>{plat::VK_V});
}

TEST_F(WindowInput, TheMappingFileMakesAGameControllerOfAPlainJoystick) {
  // The GUID of the joystick first: SDL makes it from the device's description.
  const plat::VirtualPadShape plain{false, 8, 0x1209, 0x5352, "plain test joystick"};
  Open();
  const int probe = Attach(plain);
  ASSERT_GE(probe, 0);
  const std::string guid = plat::VirtualPadGuid(probe);
  // "b3" is the joystick's raw button number, as it has no named buttons without a mapping.
  plat::SetVirtualPadButton(probe, "b3", true);
  Pump();
  EXPECT_EQ(Held(), std::set<int>{}) << "without a mapping the joystick is no game controller";
  Detach(probe);
  plat::Shutdown();

  // Traced for the press below: raw button b3 becomes the controller's a, and a is VK_X. SDL uses
  // a mapping line only on the platform it names, so this one works on Linux alone.
  const std::string mapping = guid + ",Plain test joystick,a:b3,b:b2,start:b7,platform:Linux,\n";
  const struct {
    const char* where;
    bool environment;
  } files[] = {{"gamecontrollerdb.txt in the configuration folder", false}, {"SDL_GAMECONTROLLERCONFIG_FILE", true}};
  for (const auto& f : files) {
    const fs::path file = f.environment ? dir / "elsewhere.txt" : dir / "soshojin" / "gamecontrollerdb.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before Open
    // reads it.
    std::ofstream(file) << "# a mapping database\n" << mapping;
    if (f.environment) Set("SDL_GAMECONTROLLERCONFIG_FILE", file.string());
    Open();
    const int pad = Attach(plain);
    ASSERT_GE(pad, 0);
    plat::SetVirtualPadButton(pad, "b3", true);
    Pump();
    EXPECT_EQ(Held(), std::set<int>{plat::VK_X}) << f.where;
    Detach(pad);
    plat::Shutdown();
    // File and variable are both cleared after each round, so the second source cannot pass thanks
    // to the first one's mapping.
    fs::remove(file);
    Set("SDL_GAMECONTROLLERCONFIG_FILE", std::nullopt);
  }
}

TEST_F(WindowInput, TheControlsFileBindsKeysAndButtons) {
  // A line in the file replaces the default keys of its action instead of adding to them, and an
  // empty one leaves the action without any. Actions not named keep their defaults.
  std::ofstream(dir / "soshojin" / "controls.ini") << "[keyboard]\nfire = Return, Keypad 0\npause = Space, P\n"
                                                      "[gamepad]\nfire = y\nfan =\n";
  Open();
  Key("Return", "Return", true);
  EXPECT_EQ(Held(), std::set<int>{plat::VK_X});
  Key("Return", "Return", false);
  Key("X", "X", true);
  EXPECT_EQ(Held(), std::set<int>{}) << "X is no longer bound";
  Key("X", "X", false);
  Key("P", "P", true);
  EXPECT_EQ(Held(), std::set<int>{plat::VK_SPACE});
  Key("P", "P", false);
  const int pad = Attach();
  ASSERT_GE(pad, 0);
  const struct {
    const char* button;
    // y has taken over fire from a, the empty fan line frees b, and start still pauses because
    // [gamepad] does not mention pause.
    std::set<int> held;
  } buttons[] = {{"y", {plat::VK_X}}, {"a", {}}, {"b", {}}, {"start", {plat::VK_SPACE}}};
  for (const auto& b : buttons) {
    plat::SetVirtualPadButton(pad, b.button, true);
    Pump();
    EXPECT_EQ(Held(), b.held) << b.button;
    plat::SetVirtualPadButton(pad, b.button, false);
    Pump();
  }
}

TEST_F(WindowInput, ThePlayerIsAwayWhileTheWindowIsUnfocusedMinimisedOrHidden) {
  Open();
  EXPECT_FALSE(plat::PlayerAway());
  const struct {
    // Each leave is undone by its own counterpart before the next one, so each way is shown to
    // count by itself.
    plat::WindowChange leave, back;
  } ways[] = {{plat::WindowChange::FocusLost, plat::WindowChange::FocusGained},
              {plat::WindowChange::Minimised, plat::WindowChange::Restored},
              {plat::WindowChange::Hidden, plat::WindowChange::Shown}};
  for (const auto& w : ways) {
    ASSERT_TRUE(plat::InjectWindowChange(w.leave));
    plat::PumpMessages();
    EXPECT_TRUE(plat::PlayerAway());
    ASSERT_TRUE(plat::InjectWindowChange(w.back));
    plat::PumpMessages();
    EXPECT_FALSE(plat::PlayerAway());
  }
}

TEST_F(WindowInput, MinimisedTheGameWaitsInsideThePumpUntilRestoredOrClosed) {
  using Clock = std::chrono::steady_clock;
  Open();
  ASSERT_TRUE(plat::InjectWindowChange(plat::WindowChange::Minimised));
  plat::PumpMessages();  // takes the change and returns: the stage may open its pause first
  for (bool close : {false, true}) {
    const auto start = Clock::now();
    // The waking event comes from a second thread, since the main one is inside PumpMessages
    // meanwhile.
    std::thread later([close] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (close) {
        plat::InjectKey("Q", "Q", true, true);
      } else {
        plat::InjectWindowChange(plat::WindowChange::Restored);
      }
    });
    plat::PumpMessages();
    // Needed before the next round: destroying a thread that was not joined ends the program.
    later.join();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250)) << (close ? "closed" : "restored");
    if (!close) {
      EXPECT_FALSE(plat::PlayerAway());
      // Puts the window back to where the first round began, with the change already taken in, so
      // that the second round can end by the close key instead.
      ASSERT_TRUE(plat::InjectWindowChange(plat::WindowChange::Minimised));
      plat::PumpMessages();
    }
  }
  EXPECT_EQ(closes, 1) << "the close request ends the wait";
}

// Thrown by the screen listener as the pause menu opens, to get out of ShipKeys without having to
// work the menu.
struct PauseOpened {};

TEST_F(WindowInput, LeavingTheWindowInAStageOpensThePauseMenuAsSpaceDoes) {
  Open();
  PlayStageFixture st;
  st.Scrolling();
  SetScreenListener([](ScreenKind screen) {
    if (screen == ScreenKind::PauseMenu) throw PauseOpened{};
  });
  const struct {
    const char* what;
    std::function<void()> leave, back;
    bool pauses;
  } cases[] = {
      {"nothing", [] {}, [] {}, false},
      {"focus lost", [] { plat::InjectWindowChange(plat::WindowChange::FocusLost); },
       [] { plat::InjectWindowChange(plat::WindowChange::FocusGained); }, true},
      {"minimised", [] { plat::InjectWindowChange(plat::WindowChange::Minimised); },
       [] { plat::InjectWindowChange(plat::WindowChange::Restored); }, true},
      {"Escape", [] { plat::InjectKey("Escape", "Escape", true); }, [] { plat::InjectKey("Escape", "Escape", false); },
       true},
      {"Space", [] { plat::InjectKey("Space", "Space", true); }, [] { plat::InjectKey("Space", "Space", false); },
       true},
  };
  // The first case changes nothing and must not pause, which shows that the pauses after it come
  // from the injected events.
  for (const auto& c : cases) {
    c.leave();
    plat::PumpMessages();
    bool paused = false;
    try {
      ShipKeys(st.g, st.locals);
    } catch (const PauseOpened&) {
      paused = true;
    }
    EXPECT_EQ(paused, c.pauses) << c.what;
    c.back();
    plat::PumpMessages();
    // Called for its side effect: it spends the remembered tap of Escape or Space, which could
    // otherwise open the pause menu in the next case.
    Held();
  }
  // The listener is not part of the fixture; left in place, it could throw into a later test.
  SetScreenListener(nullptr);
}

// Thrown by the frame hook as a time limit, so a lost tap makes the test fail instead of leaving
// it in the menu for good.
struct MenuStillOpen {};

// A press and its release taken in by one event poll (a tap typed by a tool, or a very short
// one) are one choice on the pause menu: the cursor moves once, the resume line resumes.
TEST_F(WindowInput, TapsTakenInByOnePollAreChosenOnThePauseMenu) {
  Open();
  PlayStageFixture st;
  st.Scrolling();
  // No pump between press and release, so one poll takes in both. The tap helpers of the later
  // tests poll after each half instead.
  const auto tap = [](const char* key) {
    plat::InjectKey(key, key, true);
    plat::InjectKey(key, key, false);
  };
  const long long opened = plat::FrameCount();
  // Frames are counted from opened. The hook refers to locals of this test, so it has to be
  // removed before they go.
  plat::SetFrameHook([&](long long frame) {
    const long long t = frame - opened;
    if (t == 5) tap("Left");  // from the first line round to "back to the game"
    if (t == 40) tap("Space");
    if (t > 120) throw MenuStillOpen{};
  });
  bool resumed = true;
  try {
    TitleMenu(st.g, 1);
  } catch (const MenuStillOpen&) {
    resumed = false;
  }
  plat::SetFrameHook(nullptr);
  EXPECT_TRUE(resumed) << "the Space tap on the resume line was lost";
  // The Space comes at frame 40, which leaves the menu fewer than ten frames to close; the time
  // limit is only at 120.
  EXPECT_LT(plat::FrameCount() - opened, 50) << "resumed at the tap's frame";
  // Had one Left tap moved the cursor twice, the Space would have landed on another line.
  EXPECT_EQ(st.g.frameRateMode, 0) << "no other line was chosen";
}

// The volumes and fullscreen set in one run are there in the next, through settings.ini.
TEST_F(WindowInput, TheVolumesAndFullscreenAreKeptBetweenRuns) {
  const fs::path settings = dir / "soshojin" / "settings.ini";
  const auto tap = [](const char* place) {
    plat::InjectKey(place, place, true);
    plat::KeyWaitPoll();
    plat::InjectKey(place, place, false);
    plat::KeyWaitPoll();
  };
  Open();
  // Each Left takes off 10 and both volumes start at 100: one step gives music 90, two give
  // effects 80.
  tap("F4");    // the volume panel, on the music
  tap("Left");  // 90
  tap("Down");  // the effects
  tap("Left");
  tap("Left");  // 80
  tap("F4");
  tap("F11");
  plat::Shutdown();
  std::string text = datatest::ReadFile(settings);
  EXPECT_NE(text.find("music = 90\neffects = 80"), std::string::npos) << text;
  EXPECT_NE(text.find("fullscreen = yes"), std::string::npos) << text;

  Open();  // read back: one more step each from there
  tap("F4");
  tap("Left");
  tap("F4");
  tap("F11");
  plat::Shutdown();
  // Shows that the first run was read back: music goes from 90 to 80, effects stay at 80
  // untouched, and F11 turns fullscreen off. From the defaults it would be 90, 100 and yes.
  text = datatest::ReadFile(settings);
  EXPECT_NE(text.find("music = 80\neffects = 80"), std::string::npos) << text;
  EXPECT_NE(text.find("fullscreen = no"), std::string::npos) << text;

  // A damaged file: one warning, the defaults, the file kept aside; the game goes on.
  datatest::WriteFile(settings, "[sound]\nmusic = loud\n");
  // Has to start before Open, as the warning is written while the platform starts.
  testing::internal::CaptureStderr();
  Open();
  const std::string said = testing::internal::GetCapturedStderr();
  // The ":2" is the line of "music = loud" in the file written above.
  EXPECT_NE(said.find("the settings file is damaged (" + settings.string() + ":2: music needs 0 to 100"),
            std::string::npos)
      << said;
  EXPECT_EQ(datatest::ReadFile(settings.string() + ".damaged"), "[sound]\nmusic = loud\n");
}

// F3: a game key chosen, the next key pressed binds it, the file keeps the player's comments;
// the line at the end brings back the defaults.
TEST_F(WindowInput, F3BindsTheNextKeyAndWritesTheControlsFileKeepingItsComments) {
  const fs::path controls = dir / "soshojin" / "controls.ini";
  datatest::WriteFile(controls, "# my own keys\n[keyboard]\n# the right hand\nfire = X\n");
  const auto tap = [](const char* place) {
    plat::InjectKey(place, place, true);
    plat::KeyWaitPoll();
    plat::InjectKey(place, place, false);
    plat::KeyWaitPoll();
  };
  Open();
  tap("F3");      // the keys panel, on "left"
  tap("Down");    // "right"
  tap("Return");  // the next key binds it
  tap("K");
  tap("Escape");  // kept in the file, the panel closed
  // Read while the platform is still running: closing the panel writes the file, not Shutdown.
  const std::string text = datatest::ReadFile(controls);
  EXPECT_NE(text.find("# my own keys\n"), std::string::npos) << text;
  EXPECT_NE(text.find("# the right hand\nfire = X\n"), std::string::npos) << text;
  EXPECT_NE(text.find("right = K\n"), std::string::npos) << text;
  plat::KeyWaitPoll();
  Key("K", "K", true);
  EXPECT_EQ(Held(), std::set<int>{plat::VK_RIGHT}) << "K moves right at once";
  Key("K", "K", false);
  Key("Right", "Right", true);
  // The new key replaces the old one, so the arrow is free until the defaults are restored.
  EXPECT_EQ(Held(), std::set<int>{}) << "the arrow no longer does";
  Key("Right", "Right", false);

  tap("F3");
  // The reopened panel starts on its first line again, so a single Up wraps round to the last.
  tap("Up");  // round to the last line: the defaults
  tap("Return");
  tap("Escape");
  EXPECT_NE(datatest::ReadFile(controls).find("right = Right\n"), std::string::npos);
  plat::KeyWaitPoll();
  Key("Right", "Right", true);
  EXPECT_EQ(Held(), std::set<int>{plat::VK_RIGHT});
  Key("Right", "Right", false);
}

}  // namespace
