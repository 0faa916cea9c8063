// settings.ini: the volumes, the window's scale and fullscreen kept between runs; written
// whole, read back, a damaged file named with its line, kept aside, an unwritable place named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "platform/window/settings_file.h"

namespace {

namespace fs = std::filesystem;

// Saves player settings and loads them back through real files, each test in a temporary folder of
// its own. The tests go from a round trip and hand-edited text to damaged content and places that
// refuse a write. LoadSettings returns settings even then and reports damage in the warnings list,
// while SaveSettings returns false and fills the error text.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "soshojin_settings_XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it gets the string's own writable
    // buffer and dir_ is set only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes write permission from the folder, and without it a user other than root could
    // not remove what lies inside.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(SettingsFile, IsWrittenInAFolderMadeForItAndReadBackAsItWas) {
  const std::string path = (dir_ / "config" / "soshojin" / "settings.ini").string();
  std::vector<std::string> warnings;
  EXPECT_EQ(plat::LoadSettings(path, &warnings), plat::PlayerSettings()) << "absent: the defaults";
  EXPECT_TRUE(warnings.empty());
  plat::PlayerSettings s;
  s.music = 30;
  s.effects = 0;
  s.scale = 3;
  s.fullscreen = true;
  std::string error;
  ASSERT_TRUE(plat::SaveSettings(path, s, &error)) << error;
  EXPECT_EQ(plat::LoadSettings(path, &warnings), s);
  EXPECT_TRUE(warnings.empty());
  const std::string text = datatest::ReadFile(path);
  EXPECT_NE(text.find("music = 30"), std::string::npos) << text;
  EXPECT_NE(text.find("fullscreen = yes"), std::string::npos) << text;
  // Comments, blank lines and spaces are the player's to add.
  datatest::WriteFile(path, "# mine\n\n[window]\n  fullscreen=no   # windowed\n[sound]\neffects = 55\n");
  // The edited text has no music or scale, so both keep their defaults, and fullscreen=no must
  // equal the default too.
  plat::PlayerSettings edited;
  edited.effects = 55;
  EXPECT_EQ(plat::LoadSettings(path, &warnings), edited);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsFile, ADamagedFileIsNamedWithItsLineAndCauseKeptAsideAndTheDefaultsApply) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"[sound]\nmusic = 101\n", ":2: music needs 0 to 100, not '101'"},
      {"[sound]\neffects = -5\n", ":2: effects needs 0 to 100"},
      {"[window]\nscale = 9\n", ":2: scale needs 0 to 8"},
      {"[window]\nfullscreen = maybe\n", ":2: fullscreen needs yes or no"},
      {"music = 50\n", ":1: unknown setting 'music' outside a section"},
      {"[sound]\nvolume = 50\n", ":2: unknown setting 'volume' in [sound]"},
      {"[graphics]\n", ":1: unknown section '[graphics]'"},
      {"[sound]\nmusic 50\n", ":2: not 'NAME = VALUE'"},
      {"\x01\x02\x03 binary", ":1: not 'NAME = VALUE'"},
  };
  const std::string path = (dir_ / "settings.ini").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    datatest::WriteFile(path, c.text);
    std::vector<std::string> warnings;
    EXPECT_EQ(plat::LoadSettings(path, &warnings), plat::PlayerSettings());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the settings file is damaged (" + path + c.says), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("kept as '" + path + ".damaged'"), std::string::npos) << warnings[0];
    EXPECT_FALSE(fs::exists(path));
    // The cases share one folder, so each damaged file has to replace the .damaged copy left by
    // the case before.
    EXPECT_EQ(datatest::ReadFile(path + ".damaged"), c.text) << "nothing of it is lost";
  }
}

TEST_F(SettingsFile, APlaceThatCannotBeMadeOrWrittenIsNamedAndTheOldFileStaysWhole) {
  // Where the folder should be stands a file: no one can make it, root neither.
  datatest::WriteFile(dir_ / "config", "x");
  std::string error;
  EXPECT_FALSE(plat::SaveSettings((dir_ / "config" / "settings.ini").string(), plat::PlayerSettings(), &error));
  EXPECT_NE(error.find("'" + (dir_ / "config").string() + "'"), std::string::npos) << error;

  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  const std::string path = (dir_ / "settings.ini").string();
  ASSERT_TRUE(plat::SaveSettings(path, plat::PlayerSettings(), &error)) << error;
  const std::string before = datatest::ReadFile(path);
  // Reading stays possible for the comparison below, but no entry can be created or renamed in the
  // folder. The file keeps its own write permission, so the refusal comes from the folder alone.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  plat::PlayerSettings s;
  s.music = 10;
  EXPECT_FALSE(plat::SaveSettings(path, s, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(datatest::ReadFile(path), before);
}

}  // namespace
