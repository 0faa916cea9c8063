/*
 * Turns the text of a key script into frame numbers with key codes and plays them into a key
 * latch. LoadKeyScript reads the file whole and passes its text to ParseKeyScript, which stops at
 * the first bad line and accepts only frame numbers that never go down. KeyScriptPlayer::Advance
 * relies on that order: it walks forward through the lines and sends the latch just the changes
 * between one line's keys and the next.
 */
#include "platform/headless/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/files/whole_file.h"
#include "platform/platform.h"

namespace plat {

namespace {

// Letter case does not matter. The -1 for an unknown name works because the caller takes a
// negative code as an error.
int KeyCode(std::string name) {
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  static const struct {
    const char* name;
    int vk;
  } kKeys[] = {{"LEFT", VK_LEFT},   {"RIGHT", VK_RIGHT},   {"UP", VK_UP},         {"DOWN", VK_DOWN},
               {"SPACE", VK_SPACE}, {"X", VK_X},           {"V", VK_V},           {"Z", VK_Z},
               {"C", VK_C},         {"ESCAPE", VK_ESCAPE}, {"RETURN", VK_RETURN}, {"F1", VK_F1},
               {"F3", VK_F3},       {"F4", VK_F4},         {"F12", VK_F12},       {"PRINTSCREEN", VK_SNAPSHOT}};
  for (const auto& k : kKeys) {
    if (name == k.name) return k.vk;
  }
  return -1;
}

}  // namespace

bool ParseKeyScript(std::istream& in, const std::string& name, std::vector<KeyScriptLine>* lines, std::string* error) {
  lines->clear();
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string word;
    if (!(words >> word)) continue;  // blank or comment only
    const auto where = [&] { return "key script '" + name + "' line " + std::to_string(number) + ": "; };
    KeyScriptLine line;
    auto res = std::from_chars(word.data(), word.data() + word.size(), line.frame);
    // The end pointer must reach the end of the word: "12x" yields 12 but stops at the x and is
    // refused.
    if (res.ec != std::errc() || res.ptr != word.data() + word.size() || line.frame < 1) {
      *error = where() + "'" + word + "' is not a frame number (a whole number from 1)";
      return false;
    }
    // Equal frames pass; Advance applies both in one call and the later line's keys stay held.
    if (!lines->empty() && line.frame < lines->back().frame) {
      *error = where() + "frame " + word + " comes before the previous line's frame " +
               std::to_string(lines->back().frame);
      return false;
    }
    // A line with a frame number alone keeps an empty key list, which releases whatever is held.
    while (words >> word) {
      const int vk = KeyCode(word);
      if (vk < 0) {
        *error = where() + "unknown key '" + word +
                 "' (keys: LEFT RIGHT UP DOWN SPACE X V Z C ESCAPE RETURN F1 F3 F4 F12 PRINTSCREEN)";
        return false;
      }
      line.keys.push_back(vk);
    }
    lines->push_back(std::move(line));
  }
  return true;
}

bool LoadKeyScript(const std::string& path, std::vector<KeyScriptLine>* lines, std::string* error) {
  std::string text, cause;
  if (!ReadWholeFile(path, &text, &cause)) {
    *error = "cannot read the key script '" + path + "': " + cause;
    return false;
  }
  std::istringstream in(text);
  return ParseKeyScript(in, path, lines, error);
}

void KeyScriptPlayer::Advance(long long nextFrame, KeyLatch& latch) {
  while (next_ < lines_.size() && lines_[next_].frame <= nextFrame) {
    const std::vector<int>& keys = lines_[next_++].keys;
    // Keys in both lines are left alone, so they stay down without a second press: from LEFT X to
    // LEFT Z, X is released and Z pressed.
    for (int vk : held_) {
      if (std::find(keys.begin(), keys.end(), vk) == keys.end()) latch.Release(vk);
    }
    for (int vk : keys) {
      if (std::find(held_.begin(), held_.end(), vk) == held_.end()) latch.Press(vk);
    }
    held_ = keys;
  }
}

}  // namespace plat
