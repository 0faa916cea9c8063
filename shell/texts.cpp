/*
 * Holds the game's words in one table and looks them up by TextId, which doubles as the row
 * number. Compile-time checks keep the table and the enum in step. The rows are copied once into a
 * column of strings per language, and the lookups return references into these; the functions that
 * fill in a number or words return new strings. SetLanguage changes the current language and the
 * overlay's words together.
 */
#include "shell/texts.h"

#include "platform/platform.h"
#include "shell/overlay_texts.h"

#include <array>
#include <cstring>

namespace {

struct TextRow {
  TextId id;
  const char* japanese;
  const char* english;
};

// One row per text, in the order of TextId. The English words are chosen to take no more room
// than the Japanese ones where the screen is tight (the settings before their arrows, the tally
// labels before their numbers, the score table's columns).
constexpr TextRow kTexts[] = {
    {TextId::MenuStart, "ゲーム開始", "Start"},
    {TextId::MenuSettings, "設定", "Settings"},
    {TextId::MenuScores, "得点記録", "Best Scores"},
    {TextId::SettingFrameRate, "フレームレート", "Frame Rate"},
    {TextId::SettingOutline, "弾の縁取り", "Outlines"},
    {TextId::SettingHatch, "背景の網掛け", "Hatching"},
    {TextId::SettingDone, "決定", "Done"},
    {TextId::SettingResume, "この設定でゲームに戻る", "Back to Game"},
    {TextId::FrameRate60, "60FPS固定", "60 FPS"},
    {TextId::FrameRateVariable, "30～60FPS可変", "30-60 FPS"},
    {TextId::FrameRate30, "30FPS固定", "30 FPS"},
    {TextId::SettingOff, "しない", "Off"},
    {TextId::SettingOn, "する", "On"},
    {TextId::MenuPressSpace, "Press Space Key", "Press Space"},
    {TextId::Ordinal1, "%位", "%st"},
    {TextId::Ordinal2, "%位", "%nd"},
    {TextId::Ordinal3, "%位", "%rd"},
    {TextId::OrdinalOther, "%位", "%th"},
    {TextId::ScorePoints, "%点", "%"},
    {TextId::ScoreStagesOne, "%Stage", "% stg"},
    {TextId::ScoreStagesOther, "%Stage", "% stg"},
    {TextId::RankedIn, "%にランクイン！", "You ranked %!"},
    {TextId::StageSelect, "ステージ選択", "Stage Select"},
    {TextId::ConditionMark, "・", "・"},
    {TextId::ConditionReflectingWalls, "反射壁", "Reflective Walls"},
    {TextId::ConditionFastScroll, "高速スクロール", "Fast Scroll"},
    {TextId::SpecialAlert, "特別警戒中", "Special Alert"},
    {TextId::Difficulty, "難易度：", "Difficulty: "},
    {TextId::StatusLives, "残機: %", "Lives: %"},
    {TextId::StatusFan, "扇状波: %", "Fan: %"},
    {TextId::StageClear, "ステージクリア", "Stage Clear"},
    {TextId::TallyKills, "破壊点", "Kill Points"},
    {TextId::TallyLives, "残機 %機", "Lives Left %"},
    {TextId::TallyBossTime, "撃破時間", "Boss Time"},
    {TextId::TallyEnergySaved, "省エネ", "Energy Saved"},
    {TextId::TallySubtotal, "小計", "Subtotal"},
    {TextId::TallyTotal, "合計", "Total"},
    {TextId::GameOver, "ゲームオーバー", "Game Over"},
    {TextId::PressSpace, "Press space key", "Press Space"},
    {TextId::EndingGameClear, "ゲームクリア！", "All Clear!"},
    {TextId::EndingConquest, "ゲーム制覇！！", "Conquest!!"},
    {TextId::EndingCredit, "See you again!", "See you again!"},
};

// Compares each id with its row number: were the first two rows swapped, row 0 would hold id 1 and
// the build would fail. Without this, lookups by index would quietly return a neighbour's words.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kTextCount; ++i) {
    if (static_cast<int>(kTexts[i].id) != i) return false;
  }
  return true;
}
static_assert(std::size(kTexts) == kTextCount, "one row for every text");
static_assert(RowsInOrder(), "the rows follow the order of TextId");

// A static inside the function is ready at its first call, even from another file's start-up code.
Language& Current() {
  static Language language = Language::Japanese;
  return language;
}

// The texts as strings, built once, so that Text() can hand out references.
const std::array<std::string, kTextCount>& Column(Language language) {
  // Needs no capture, since kTexts is a constant outside the function. Both columns are built at
  // the first call, whichever language is asked for.
  static const auto build = [](bool english) {
    std::array<std::string, kTextCount> column;
    for (int i = 0; i < kTextCount; ++i) column[i] = english ? kTexts[i].english : kTexts[i].japanese;
    return column;
  };
  static const std::array<std::string, kTextCount> japanese = build(false);
  static const std::array<std::string, kTextCount> english = build(true);
  // The columns are never changed or destroyed before the program ends, so a reference taken in
  // one language stays good after a switch to the other.
  return language == Language::English ? english : japanese;
}

}  // namespace

Language CurrentLanguage() { return Current(); }
void SetLanguage(Language language) {
  Current() = language;
  // The platform holds a set of words of its own, so it must be given the new one at each change.
  plat::SetOverlayTexts(OverlayTextsFor(language));
}

const std::string& Text(TextId id, Language language) { return Column(language)[static_cast<int>(id)]; }
const std::string& Text(TextId id) { return Text(id, Current()); }

std::string TextWith(TextId id, const std::string& words) {
  std::string text = Text(id);
  size_t mark = text.find('%');
  // Only the first mark is replaced, and a text without one comes back unchanged. RankedIn with
  // "1st" gives "You ranked 1st!" in English; a "%" inside the words put in is left alone.
  if (mark != std::string::npos) text.replace(mark, 1, words);
  return text;
}

// A Language does not turn into a number by itself, so Text(id, language) never lands here, while
// a plain int does.
std::string Text(TextId id, long long number) { return TextWith(id, std::to_string(number)); }

// Picks the ending first and then fills in the number: 2 gives "2nd" and 10 gives "10th" in
// English, "2位" and "10位" in Japanese.
std::string Ordinal(int rank) {
  TextId id = rank == 1   ? TextId::Ordinal1
              : rank == 2 ? TextId::Ordinal2
              : rank == 3 ? TextId::Ordinal3
                          : TextId::OrdinalOther;
  return Text(id, rank);
}

std::string StagesCleared(int count) {
  // Zero counts as plural.
  return Text(count == 1 ? TextId::ScoreStagesOne : TextId::ScoreStagesOther, count);
}

bool ParseLanguage(const std::string& code, Language* out) {
  if (code == "ja") {
    *out = Language::Japanese;
  } else if (code == "en") {
    *out = Language::English;
  } else {
    // Leaves *out as it was, so the caller's earlier choice survives a refused code.
    return false;
  }
  return true;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    // Compares only the first two letters, so "ja_JP.UTF-8" is Japanese and "C" is English. An
    // empty first value with "en_US.UTF-8" second and "ja_JP.UTF-8" third gives English, as the
    // third is never looked at.
    return std::strncmp(value, "ja", 2) == 0 ? Language::Japanese : Language::English;
  }
  return Language::English;
}
