// The window's renderer options: the three modes, vsync, and one clear message for a bad value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Adds the program name in front and passes pointers into its own copy of the arguments, which
// lives until ParseOptions() returns.
bool Parse(std::vector<std::string> args, RunOptions& o, std::string& error) {
  args.insert(args.begin(), "soshojin");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, &error);
}

TEST(RendererOptions, ModesAndVsync) {
  // With no arguments the renderer is chosen automatically and vsync is off; naming a mode leaves
  // vsync off unless it is asked for.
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
    // Options start fresh each time, so no case inherits the one before.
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
  // A mode outside the three must fail the parse and be quoted in the message.
  EXPECT_FALSE(Parse({"--renderer", "opengl"}, o, error));
  EXPECT_EQ(error, "--renderer needs auto, surface or gpu, not 'opengl'");
}

}  // namespace
