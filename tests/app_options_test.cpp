// The command line: both spellings of a value, the refusals, and one table behind the parser,
// --help and the man page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Stands in for a real command line: it puts a program name in front, because the arguments proper
// begin at argv[1]. The vector is taken by value so that the parser gets writable characters that
// live until it returns.
bool Parse(std::vector<std::string> args, RunOptions& o, std::string& error) {
  args.insert(args.begin(), "soshojin");
  std::vector<char*> argv;
  // Pointers are taken only after the insert above, which moves the strings and would leave
  // earlier pointers dangling.
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, &error);
}

// Both spellings run through the same expectations, so neither can drift from the other.
TEST(Options, ValuesMayFollowAsTheNextArgumentOrAfterAnEqualsSign) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--scale", "3", "--seed", "42", "--shot", "20:a.png", "--headless"},
                                             {"--scale=3", "--seed=42", "--shot=20:a.png", "--headless"}}) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(Parse(args, o, error)) << error;
    EXPECT_EQ(o.platform.scale, 3);
    EXPECT_TRUE(o.platform.seedGiven);
    EXPECT_EQ(o.platform.seed, 42u);
    // Asserted rather than expected, because the next lines index the first shot.
    ASSERT_EQ(o.platform.shots.size(), 1u);
    EXPECT_EQ(o.platform.shots[0].first, 20);
    EXPECT_EQ(o.platform.shots[0].second, "a.png");
    EXPECT_TRUE(o.platform.headless);
  }
}

TEST(Options, ShortHelpVersionAndTheOptionalSecondsOfRenderAudio) {
  RunOptions o;
  std::string error;
  // The option after the seconds shows that parsing goes on at the right place once three values
  // are taken.
  ASSERT_TRUE(Parse({"-h", "--version", "--render-audio", "in.mid", "out.wav", "2.5", "--mute"}, o, error)) << error;
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.version);
  EXPECT_EQ(o.renderAudioIn, "in.mid");
  EXPECT_EQ(o.renderAudioOut, "out.wav");
  EXPECT_DOUBLE_EQ(o.renderSeconds, 2.5);
  EXPECT_TRUE(o.platform.mute);

  // A fresh object, so that the 2.5 read above cannot pass for the default. Here --mute comes
  // where the seconds might stand and must be read as an option of its own.
  RunOptions without;
  ASSERT_TRUE(Parse({"--render-audio", "in.mid", "out.wav", "--mute"}, without, error)) << error;
  EXPECT_EQ(without.renderSeconds, 0);
  EXPECT_TRUE(without.platform.mute);
}

TEST(Options, HeadlessOnlyOptionsWithoutHeadlessAreRefusedWithOneLine) {
  const std::string keys = (std::filesystem::temp_directory_path() / "soshojin_options_keys.txt").string();
  // The file really exists, so a refusal can only come from the missing --headless. The unnamed
  // stream closes at the end of the statement, which puts the line on disk before the parser runs.
  std::ofstream(keys) << "1 X\n";
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  };
  const Case cases[] = {
      {{"--keys", keys}, "--keys works only with --headless"},
      {{"--audio-out", "mix.wav"}, "--audio-out works only with --headless"},
      {{"--keys", keys, "--headless"}, ""},
      {{"--audio-out=mix.wav", "--headless"}, ""},
      // The window writes the presented picture and the state too.
      {{"--shot", "5:a.png", "--state", "5:a.json"}, ""},
  };
  for (const Case& c : cases) {
    RunOptions o;
    std::string error;
    // An empty expected error means the parse must succeed; anything else means it must fail with
    // just that text.
    EXPECT_EQ(Parse(c.args, o, error), c.error.empty()) << c.args[0];
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  std::remove(keys.c_str());
}

TEST(Options, BadCommandLinesNameTheProblem) {
  // Whole messages are compared, so a change of wording in the parser has to be made here too. The
  // values sit just outside what is allowed: scale 9 where 8 is the highest, frame 0 where
  // counting starts at 1, stage 5b where the b stages end at 4b.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--sclae", "2"}, "unknown option '--sclae' (see --help)"},
      {{"-x"}, "unknown option '-x' (see --help)"},
      {{"--mute=yes"}, "option --mute takes no value"},
      {{"--scale"}, "option --scale needs a value (N)"},
      {{"--compile-stage-file", "a.txt"}, "option --compile-stage-file needs two values (IN.txt OUT.std)"},
      {{"--scale=9"}, "--scale needs a whole number from 1 to 8, not '9'"},
      {{"--scale="}, "--scale needs a whole number from 1 to 8, not ''"},
      {{"--stage", "5b"}, "--stage needs a stage number 1 to 6, or 1b to 4b, not '5b'"},
      {{"--shot", "0:a.png"}, "--shot needs FRAME:FILE with a frame number from 1, not '0:a.png'"},
      {{"--workdir", "/no/such/folder"}, "the working folder '/no/such/folder' does not exist"},
      {{"--render-audio", "a.mid", "b.wav", "soon"}, "--render-audio needs a positive number of seconds, not 'soon'"},
  };
  for (const auto& [args, message] : cases) {
    RunOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << args[0];
    EXPECT_EQ(error, message);
  }
}

// The parser, --help and the man page read one table: each option is listed in both texts,
// with its values, under its group.
// A working folder out of reach is named as such, with the cause, never as missing.
TEST(Options, AWorkingFolderOutOfReachSaysWhy) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("soshojin_reach_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "locked" / "inside");
  // The link names itself, so following any path through it never arrives.
  fs::create_symlink("loop", dir / "loop");
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {(dir / "loop" / "inside").string(), "' cannot be reached: a loop of symbolic links"},
      {(dir / "locked" / "inside").string(), "' cannot be reached: permission denied"},
  };
  // Reading without the execute right lets the owner list the folder but not pass through it. It
  // must come after the inner folder is made, which needs that right.
  fs::permissions(dir / "locked", fs::perms::owner_read);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.path.find("locked") != std::string::npos &&
        ::access((dir / "locked" / "inside").string().c_str(), F_OK) == 0) {
      continue;  // run as root: the folder is reached whatever its permissions
    }
    RunOptions o;
    std::string error;
    // Expected, not asserted: a failure must still reach the lines below that restore the rights.
    EXPECT_FALSE(Parse({"--workdir", c.path}, o, error));
    EXPECT_EQ(error, "the working folder '" + c.path + c.says);
  }
  // Without the rights back, remove_all could not get at the inner folder and would leave it
  // behind.
  fs::permissions(dir / "locked", fs::perms::owner_all);
  fs::remove_all(dir);
}

TEST(Options, HelpAndManPageListEveryOptionOfTheTable) {
  const std::string help = OptionsHelp();
  const std::string man = OptionsManSection();
  // Writes each hyphen as the man page source does, so "--mute" becomes "\-\-mute".
  auto roff = [](std::string text) {
    std::string out;
    for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
  };
  for (const OptionEntry& entry : OptionTable()) {
    std::string label = entry.name;
    if (*entry.values) label += std::string(" ") + entry.values;
    // The two leading spaces and the one after the label tie the match to a whole entry: an option
    // whose name merely begins with this one does not count. An alias comes first, as in "  -h,
    // --help ".
    EXPECT_NE(help.find("  " + std::string(entry.alias ? std::string(entry.alias) + ", " : "") + label + " "),
              std::string::npos)
        << entry.name;
    std::string manLabel = "\\fB" + roff(entry.name) + "\\fR";
    if (*entry.values) manLabel += " \\fI" + roff(entry.values) + "\\fR";
    // The help text must start on the line right after the label, so a description under the wrong
    // option fails.
    EXPECT_NE(man.find(manLabel + "\n" + roff(entry.help)), std::string::npos) << entry.name;
    // A group title that is not found gives npos, the largest value, so the comparison fails for a
    // missing title as well as for one that comes too late.
    EXPECT_TRUE(help.find(OptionGroupTitle(entry.group)) < help.find(label)) << entry.name;
  }
  EXPECT_EQ(man.find("\n-"), std::string::npos) << "a bare hyphen at a line start";
}

// The window's renderer options: the three modes, vsync, and one clear message for a bad value.
TEST(RendererOptions, ModesAndVsync) {
  // The first case passes no arguments and so pins the defaults: automatic choice, no vsync.
  struct Case {
    std::vector<std::string> args;
    plat::RendererChoice renderer;
    bool vsync;
  } cases[] = {
      {{}, plat::RendererChoice::kAuto, false},
      {{"--renderer", "auto"}, plat::RendererChoice::kAuto, false},
      {{"--renderer", "surface"}, plat::RendererChoice::kSurface, false},
      {{"--renderer", "gpu", "--vsync"}, plat::RendererChoice::kGpu, true},
  };
  for (const Case& c : cases) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(Parse(c.args, o, error)) << error;
    EXPECT_EQ(o.platform.renderer, c.renderer) << testing::PrintToString(c.args);
    EXPECT_EQ(o.platform.vsync, c.vsync) << testing::PrintToString(c.args);
  }
}

TEST(RendererOptions, ABadModeIsNamed) {
  RunOptions o;
  std::string error;
  EXPECT_FALSE(Parse({"--renderer", "opengl"}, o, error));
  EXPECT_EQ(error, "--renderer needs auto, surface or gpu, not 'opengl'");
}

}  // namespace
