// The overlay: the help, the volume and the short notes the platform draws over the presented
// picture once the game's frame is finished, never into the game's own back buffer. It knows
// nothing of keys or files: the platform tells it what happened and asks it to draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat {

// The text with its '%' replaced by the words.
std::string FillMark(const std::string& text, const std::string& words);

// The keys the overlay answers: its own, and while a panel is open the cursor keys.
enum class OverlayKey { Help, Volume, Keys, Up, Down, Left, Right, Choose, Close };
// What the platform must do after a key of the overlay.
enum class OverlayAction { None, VolumeChanged, CaptureBinding, CancelCapture, ResetBindings, BindingsDone };

class Overlay {
 public:
  static constexpr int kVolumeStep = 10;  // percent

  void SetTexts(OverlayTexts texts) { texts_ = std::move(texts); }
  const OverlayTexts& Texts() const { return texts_; }
  // The keyboard keys and pad buttons bound to each game key now, as the help lists them.
  void SetBindings(std::vector<std::string> bindings) { bindings_ = std::move(bindings); }

  // Notes the game asks for: the title's hint is shown for its first seconds, the other one
  // for as long as it is asked for.
  void SetNote(OverlayNote note, bool shown, uint32_t now);
  // A line shown for a few seconds ("saved ...").
  void Say(const std::string& line, uint32_t now);

  // Once a frame: the volume panel closes after a while without a key.
  void Tick(uint32_t now);
  // A key of the overlay was pressed.
  OverlayAction Press(OverlayKey key, uint32_t now);
  // The keys panel: the game key whose binding is asked for, the one just taken, and the
  // game keys whose bindings work against each other.
  int KeysLine() const { return keysLine_; }
  void CaptureFinished() { capturing_ = false; }
  void SetConflicts(std::vector<bool> conflicts) { conflicts_ = std::move(conflicts); }

  // A panel is open: the game sees no key.
  bool Open() const { return panel_ != Panel::None; }
  bool Visible(uint32_t now) const;
  // Draws over a 300 x 400 picture.
  void Draw(Surface& picture, uint32_t now) const;

  int MusicVolume() const { return volume_[0]; }
  int EffectsVolume() const { return volume_[1]; }
  void SetVolumes(int music, int effects);

 private:
  enum class Panel { None, Help, Volume, Keys };
  void DrawHelp(Surface& s) const;
  void DrawVolume(Surface& s) const;
  void DrawKeys(Surface& s) const;
  OverlayAction KeysPanelPress(OverlayKey key);

  OverlayTexts texts_;
  std::vector<std::string> bindings_;
  Panel panel_ = Panel::None;
  int volumeLine_ = 0;  // 0 music, 1 effects
  int keysLine_ = 0;    // a game key, or the last line: back to the defaults
  bool capturing_ = false;
  std::vector<bool> conflicts_;
  std::array<int, 2> volume_{100, 100};
  uint32_t volumeTouched_ = 0;
  bool hintOn_ = false;
  uint32_t hintSince_ = 0;
  bool releaseOn_ = false;
  std::string said_;
  uint32_t saidAt_ = 0;
};

}  // namespace plat
