// Every text the game draws, in Japanese (the default) and English, looked up by name.
// A "%" in a text stands for the number (or ordinal) the caller puts in.
#pragma once

#include <cstdint>
#include <string>

enum class Language : uint8_t { Japanese, English };

enum class TextId : uint8_t {
  // Title menu and settings.
  MenuStart,
  MenuSettings,
  MenuScores,
  SettingFrameRate,
  SettingOutline,
  SettingHatch,
  SettingDone,
  SettingResume,
  FrameRate60,
  FrameRateVariable,
  FrameRate30,
  SettingOff,
  SettingOn,
  MenuPressSpace,
  // Score table and ranking; the ordinals are chosen by Ordinal().
  Ordinal1,
  Ordinal2,
  Ordinal3,
  OrdinalOther,
  ScorePoints,
  ScoreStagesOne,
  ScoreStagesOther,
  RankedIn,
  // Stage select.
  StageSelect,
  ConditionMark,
  ConditionReflectingWalls,
  ConditionFastScroll,
  SpecialAlert,
  Difficulty,
  // Status texts, also on the stage-select screen.
  StatusLives,
  StatusFan,
  // Tally, game over and the screens' last line.
  StageClear,
  TallyKills,
  TallyLives,
  TallyBossTime,
  TallyEnergySaved,
  TallySubtotal,
  TallyTotal,
  GameOver,
  PressSpace,
  // Endings.
  EndingGameClear,
  EndingConquest,
  EndingCredit,
  Count
};

constexpr int kTextCount = static_cast<int>(TextId::Count);

// The language the texts come in; Japanese until start-up chooses.
Language CurrentLanguage();
void SetLanguage(Language language);

// The text in the current language, or in the one given.
const std::string& Text(TextId id);
const std::string& Text(TextId id, Language language);
// The text with its "%" replaced by the decimal number, or by the given words.
std::string Text(TextId id, long long number);
std::string TextWith(TextId id, const std::string& words);
// "1位" / "1st": the rank of a best-score place.
std::string Ordinal(int rank);
// "%Stage" with the count, singular or plural as the language needs.
std::string StagesCleared(int count);

// "ja" and "en"; false for anything else.
bool ParseLanguage(const std::string& code, Language* out);
const char* LanguageCode(Language language);
// The player's language from the locale variables, by their precedence: the first one set and
// not empty decides; Japanese for "ja...", English for anything else or none.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
