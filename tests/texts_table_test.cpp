// The table of the game's texts: both languages complete, the numbers kept in the English
// words, and the language chosen from the locale and --lang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "shell/texts.h"

namespace {

// Walks the whole text table in both languages, then spot-checks filled-in texts and the choice of
// a language. Marks counts the '%' signs, the place where a number or word is put in; the table
// test compares these counts between the languages. The later tests go from LanguageFromLocale
// with plain arguments to ParseOptions and ChosenLanguage with the real environment. Current
// language and locale variables are shared by the whole process, so tests that change them hold a
// guard that restores them on leaving.
int Marks(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '%')); }

// Puts the locale variables back as they were.
struct EnvGuard {
  // The values are copied because a later setenv may invalidate what getenv returned. nullopt
  // keeps an unset variable apart from an empty one, so the destructor can unset it again.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  EnvGuard() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }
};

struct LanguageGuard {
  // Read when the guard is constructed, so the guard has to stand before the first SetLanguage of
  // a test.
  Language saved = CurrentLanguage();
  ~LanguageGuard() { SetLanguage(saved); }
};

}  // namespace

TEST(TextsTable, EveryTextHasBothLanguagesWithTheSamePlaceForItsNumber) {
  for (int i = 0; i < kTextCount; ++i) {
    const TextId id = static_cast<TextId>(i);
    const std::string& ja = Text(id, Language::Japanese);
    const std::string& en = Text(id, Language::English);
    EXPECT_FALSE(ja.empty()) << "text " << i << " has no Japanese";
    EXPECT_FALSE(en.empty()) << "text " << i << " has no English";
    EXPECT_EQ(Marks(ja), Marks(en)) << "text " << i << ": '" << ja << "' and '" << en << "'";
    // With one mark at most, a single value fills any text.
    EXPECT_LE(Marks(ja), 1) << "text " << i;
    // English is drawn with the Latin glyphs of the face; only the list mark stays full width.
    if (id != TextId::ConditionMark) {
      // The cast matters where char is signed: the byte 0xE3 would be -29 there and pass as below
      // 0x80.
      EXPECT_TRUE(std::all_of(en.begin(), en.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
          << "text " << i << " is not plain English: '" << en << "'";
    }
  }
}

TEST(TextsTable, NumbersAndRanksGoInPlaceOfTheMark) {
  LanguageGuard guard;
  SetLanguage(Language::Japanese);
  EXPECT_EQ(Text(TextId::StatusLives, 5), "残機: 5");
  EXPECT_EQ(Text(TextId::TallyLives, 3), "残機 3機");
  // Two steps, both in the current language: Ordinal(1) gives "1位", which TextWith then puts at
  // the mark.
  EXPECT_EQ(TextWith(TextId::RankedIn, Ordinal(1)), "1位にランクイン！");
  EXPECT_EQ(Ordinal(10), "10位");
  EXPECT_EQ(StagesCleared(1), "1Stage");
  EXPECT_EQ(StagesCleared(0), "0Stage");
  EXPECT_EQ(TextWith(TextId::ScorePoints, "0"), "0点");
  SetLanguage(Language::English);
  EXPECT_EQ(Text(TextId::StatusLives, 5), "Lives: 5");
  const std::pair<int, const char*> ordinals[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {10, "10th"}};
  for (const auto& [rank, text] : ordinals) EXPECT_EQ(Ordinal(rank), text);
  EXPECT_EQ(StagesCleared(1), "1 stg");
  EXPECT_EQ(StagesCleared(2), "2 stg");
  EXPECT_EQ(TextWith(TextId::RankedIn, Ordinal(2)), "You ranked 2nd!");
}

TEST(TextsTable, TheLanguageFollowsTheFirstLocaleVariableSet) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
      {nullptr, nullptr, "en_US.UTF-8", Language::English},
      {nullptr, nullptr, nullptr, Language::English},
      {"", "", "ja", Language::Japanese},                // empty variables do not count
      {"C", nullptr, "ja_JP.UTF-8", Language::English},  // LC_ALL wins
      {nullptr, "ja_JP.eucJP", "en_GB.UTF-8", Language::Japanese},
      {"de_DE.UTF-8", nullptr, nullptr, Language::English},
      {nullptr, nullptr, "POSIX", Language::English},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(TextsTable, LanguageCodesReadBack) {
  for (Language language : {Language::Japanese, Language::English}) {
    // Starts as the other language, so a parse that returned true without writing its result would
    // fail.
    Language parsed = language == Language::Japanese ? Language::English : Language::Japanese;
    ASSERT_TRUE(ParseLanguage(LanguageCode(language), &parsed));
    EXPECT_EQ(parsed, language);
  }
  Language untouched = Language::Japanese;
  // A code has to match exactly: an unknown one, an empty one and one in capitals are all refused.
  EXPECT_FALSE(ParseLanguage("fr", &untouched));
  EXPECT_FALSE(ParseLanguage("", &untouched));
  EXPECT_FALSE(ParseLanguage("EN", &untouched));
}

TEST(TextsTable, LangOverridesTheLocaleAndHeadlessRunsStayJapanese) {
  struct Case {
    std::vector<std::string> args;
    const char* lang;  // LANG for the run; LC_ALL and LC_MESSAGES are unset
    Language expected;
  } cases[] = {
      {{}, "en_US.UTF-8", Language::English},
      {{}, "ja_JP.UTF-8", Language::Japanese},
      {{"--lang", "en"}, "ja_JP.UTF-8", Language::English},
      {{"--lang=ja"}, "en_US.UTF-8", Language::Japanese},
      {{"--headless"}, "en_US.UTF-8", Language::Japanese},
      {{"--headless", "--lang", "en"}, "ja_JP.UTF-8", Language::English},
  };
  EnvGuard env;
  for (const Case& c : cases) {
    // LC_ALL and LC_MESSAGES outrank LANG, so values from the tester's shell would decide the
    // cases.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", c.lang, 1);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "soshojin");
    // Holds pointers into the strings of args, so the program name has to be inserted before and
    // args left alone afterwards.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    RunOptions o;
    std::string error;
    ASSERT_TRUE(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, &error)) << error;
    // --lang beats --headless, and --headless beats the locale: with LANG en_US, --headless alone
    // gives Japanese.
    EXPECT_EQ(ChosenLanguage(o), c.expected) << c.lang << " " << (c.args.empty() ? "" : c.args[0]);
  }
  RunOptions o;
  std::string error;
  std::vector<std::string> bad = {"soshojin", "--lang", "fr"};
  std::vector<char*> argv;
  for (std::string& a : bad) argv.push_back(a.data());
  EXPECT_FALSE(ParseOptions(3, argv.data(), o, &error));
  EXPECT_EQ(error, "--lang needs ja or en, not 'fr'");
}
