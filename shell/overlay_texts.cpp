/*
 * Builds one plat::OverlayTexts by picking a single side out of Japanese and English word pairs.
 * The two key tables and the single phrases all go through Pick, so the choice of language is made
 * in one place. SetLanguage in shell/texts.cpp asks for a fresh set at each change and passes it
 * to the platform; nothing is kept here between calls.
 */
#include "shell/overlay_texts.h"

namespace {

struct Words {
  const char* japanese;
  const char* english;
};

// What each game key does, in the order of the controls file.
constexpr Words kGameKeys[] = {
    {"左へ / カーソル", "move left; cursor"},
    {"右へ / カーソル", "move right; cursor"},
    {"上へ / カーソル", "move up; cursor"},
    {"下へ / カーソル", "move down; cursor"},
    {"ショット", "fire"},
    {"扇状波", "fan wave"},
    {"ショットを狭める", "narrow the volley"},
    {"ショットを広げる", "widen the volley"},
    {"ポーズ / 決定", "pause; choose"},
};

// Carries the name of its key, shown alike in both languages, while a row of kGameKeys has only
// its place to tell which key it means.
struct KeyWords {
  const char* key;
  Words meaning;
};

constexpr KeyWords kOtherKeys[] = {
    {"Return", {"決定", "choose"}},
    {"Escape", {"ポーズ / タイトルへ", "pause; to the title"}},
    {"F1", {"この一覧", "this help"}},
    {"F3", {"キーの割り当て", "change the keys"}},
    {"F4", {"音量", "volume"}},
    {"F11", {"全画面", "fullscreen"}},
    {"F12, PrtSc", {"画面の保存", "screenshot"}},
};

const char* Pick(const Words& w, Language language) { return language == Language::English ? w.english : w.japanese; }

}  // namespace

plat::OverlayTexts OverlayTextsFor(Language language) {
  // The Words built here lasts only for the call, but the pointer returned is to a string literal,
  // which outlives it.
  const auto t = [&](const char* japanese, const char* english) { return Pick({japanese, english}, language); };
  plat::OverlayTexts o;
  o.titleHint = t("F1: 操作キーの一覧", "F1: keys and help");
  o.helpTitle = t("操作キー", "Keys");
  // Keeps the table's order, on which the meaning of each entry depends.
  for (const Words& w : kGameKeys) o.gameKeys.push_back(Pick(w, language));
  for (const KeyWords& k : kOtherKeys) o.otherKeys.push_back({k.key, Pick(k.meaning, language)});
  o.helpClose = t("F1 か Escape で閉じる", "F1 or Escape closes");
  o.volumeTitle = t("音量", "Volume");
  o.music = t("音楽", "Music");
  o.effects = t("効果音", "Effects");
  o.volumeHint = t("上下: 選ぶ  左右: 変える  F4: 閉じる", "Up, Down: choose  Left, Right: change");
  o.saved = t("保存: %", "Saved: %");
  o.notSaved = t("保存できません: %", "Not saved: %");
  o.releaseKeys = t("キーを離してください", "Release the keys");
  o.keysTitle = t("キーの割り当て", "Change the keys");
  o.pressKey = t("キーかボタンを押す", "press a key or button");
  o.resetKeys = t("初期設定に戻す", "Back to the default keys");
  o.keysHint = t("決定: 変える  Escape: 保存して閉じる", "Return: change  Escape: keep, close");
  o.keysClash = t("赤: 同じキーが逆の動きに", "Red: one key does opposite things");
  o.keysWindowOnly = t("キーの割り当てはウィンドウで", "Keys are changed in the window");
  return o;
}
