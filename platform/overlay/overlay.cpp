/*
 * Holds which panel is open and which notes are up, and draws them over a finished picture. Press
 * changes that state and hands back an action for the platform to carry out, while the setters
 * bring in texts, bindings, clashes and volumes. Time comes in only as the caller's millisecond
 * clock, so the idle volume panel closes only if Tick is called. ShowPicture asks Visible before
 * it pays for a copy to draw on, so Visible and Draw must test the same conditions.
 */
#include "platform/overlay/overlay.h"

#include <algorithm>

namespace plat {

namespace {

constexpr uint32_t kHintMs = 6000;        // the title's hint, from the title's start
constexpr uint32_t kSayMs = 2500;         // a "saved" note
constexpr uint32_t kVolumeIdleMs = 4000;  // the volume panel closes by itself

// The game's colours: its light grey field, the menus' blue and dark grey words.
constexpr Color kPlate = Rgb(236, 236, 236);
constexpr Color kBlue = Rgb(100, 100, 255);
constexpr Color kInk = Rgb(64, 64, 64);
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kClash = Rgb(220, 40, 40);

// Sets all three text fields each time, so no call depends on what the one before it left.
void Words(Surface& s, const std::string& text, int x, int y, int size, Color colour, bool bold) {
  s.fontSize = size;
  s.fontBold = bold;
  s.textColor = colour;
  DrawString(s, text, x, y);
}

// The fill goes first, as the two frames, one pixel apart, are drawn over its edge.
void Plate(Surface& s, int x1, int y1, int x2, int y2) {
  s.drawMode = kDrawCopy;
  s.penWidth = 1;
  Box(s, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), kPlate, true);
  Box(s, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), kBlue, false);
  Box(s, static_cast<float>(x1 + 1), static_cast<float>(y1 + 1), static_cast<float>(x2 - 1), static_cast<float>(y2 - 1),
      kBlue, false);
}

// A one-line note on a blue band.
void Band(Surface& s, const std::string& text, int y) {
  s.drawMode = kDrawCopy;
  s.penWidth = 1;
  Box(s, 0, static_cast<float>(y), 300, static_cast<float>(y + 18), kBlue, true);
  Words(s, text, 8, y + 3, 10, kWhite, true);
}

}  // namespace

// Only the first '%' is replaced; a text without one comes back unchanged, and a '%' inside the
// words stays.
std::string FillMark(const std::string& text, const std::string& words) {
  std::string out = text;
  const size_t mark = out.find('%');
  if (mark != std::string::npos) out.replace(mark, 1, words);
  return out;
}

void Overlay::SetNote(OverlayNote note, bool shown, uint32_t now) {
  if (note == OverlayNote::ReleaseKeys) {
    releaseOn_ = shown;
    return;
  }
  // Asking again while the hint is on does not restart its time; it must be taken away and asked
  // for anew.
  if (shown && !hintOn_) hintSince_ = now;
  hintOn_ = shown;
}

// A new line replaces the one before and starts its own time; an empty line shows nothing.
void Overlay::Say(const std::string& line, uint32_t now) {
  said_ = line;
  saidAt_ = now;
}

void Overlay::SetVolumes(int music, int effects) { volume_ = {std::clamp(music, 0, 100), std::clamp(effects, 0, 100)}; }

void Overlay::Tick(uint32_t now) {
  // The unsigned difference stays right when the clock wraps: touched at 0xFFFFFF00 and now 0x100
  // gives 512 ms.
  if (panel_ == Panel::Volume && now - volumeTouched_ >= kVolumeIdleMs) panel_ = Panel::None;
}

OverlayAction Overlay::Press(OverlayKey key, uint32_t now) {
  // The key of the open panel closes it, while the key of another panel switches straight over.
  const auto toggle = [&](Panel p) {
    panel_ = panel_ == p ? Panel::None : p;
    capturing_ = false;
  };
  switch (key) {
    case OverlayKey::Help: toggle(Panel::Help); return OverlayAction::None;
    case OverlayKey::Volume:
      toggle(Panel::Volume);
      volumeLine_ = 0;  // it opens on the music
      // Without this, Tick would count from the last use and could close the panel as soon as it
      // opened.
      volumeTouched_ = now;
      return OverlayAction::None;
    case OverlayKey::Keys: {
      // Both are read before toggle, which overwrites them; they tell a panel closed while waiting
      // for a key from one closed with its bindings settled.
      const bool wasOpen = panel_ == Panel::Keys, wasCapturing = capturing_;
      toggle(Panel::Keys);
      keysLine_ = 0;
      return wasOpen ? (wasCapturing ? OverlayAction::CancelCapture : OverlayAction::BindingsDone)
                     : OverlayAction::None;
    }
    default: break;
  }
  // This comes before the general Close below, because in the keys panel Close may end only the
  // capture.
  if (panel_ == Panel::Keys) return KeysPanelPress(key);
  if (key == OverlayKey::Close || key == OverlayKey::Choose) {
    panel_ = Panel::None;
    return OverlayAction::None;
  }
  if (panel_ != Panel::Volume) return OverlayAction::None;
  // Even a key that changes nothing, such as Right at 100, restarts the idle time.
  volumeTouched_ = now;
  if (key == OverlayKey::Up || key == OverlayKey::Down) {
    // With two lines, up and down both just swap them.
    volumeLine_ = 1 - volumeLine_;
    return OverlayAction::None;
  }
  int& v = volume_[static_cast<size_t>(volumeLine_)];
  const int before = v;
  // Only Left and Right get this far. From 95, Right gives 105, cut to 100, and reports a change;
  // a further Right stays at 100 and reports none.
  v = std::clamp(v + (key == OverlayKey::Right ? kVolumeStep : -kVolumeStep), 0, 100);
  return v != before ? OverlayAction::VolumeChanged : OverlayAction::None;
}

OverlayAction Overlay::KeysPanelPress(OverlayKey key) {
  const int lines = static_cast<int>(bindings_.size()) + 1;  // the game keys, then the defaults
  if (capturing_) {
    if (key != OverlayKey::Close) return OverlayAction::None;  // the window takes the next key
    // The panel stays open, so it takes a second Close to leave it and have the bindings saved.
    capturing_ = false;
    return OverlayAction::CancelCapture;
  }
  switch (key) {
    // Adding lines first keeps the remainder from going negative: with 3 lines, up from 0 gives (0
    // + 3 - 1) % 3 = 2, the last.
    case OverlayKey::Up: keysLine_ = (keysLine_ + lines - 1) % lines; return OverlayAction::None;
    case OverlayKey::Down: keysLine_ = (keysLine_ + 1) % lines; return OverlayAction::None;
    case OverlayKey::Choose:
      if (keysLine_ == lines - 1) return OverlayAction::ResetBindings;
      // Stays set until CaptureFinished, a Close or a panel key; meanwhile keysLine_ cannot move,
      // so the answer belongs to the line asked about.
      capturing_ = true;
      return OverlayAction::CaptureBinding;
    case OverlayKey::Close: panel_ = Panel::None; return OverlayAction::BindingsDone;
    default: return OverlayAction::None;
  }
}

// The hint counts here even under an open panel, where Draw leaves it out; the panel makes the
// result true anyway.
bool Overlay::Visible(uint32_t now) const {
  return panel_ != Panel::None || releaseOn_ || (hintOn_ && now - hintSince_ < kHintMs) ||
         (!said_.empty() && now - saidAt_ < kSayMs);
}

void Overlay::Draw(Surface& s, uint32_t now) const {
  // The drawing helpers overwrite both, so they are put back at the end for the surface's next
  // user.
  const int mode = s.drawMode;
  const int pen = s.penWidth;
  if (panel_ == Panel::Help) DrawHelp(s);
  if (panel_ == Panel::Volume) DrawVolume(s);
  if (panel_ == Panel::Keys) DrawKeys(s);
  if (hintOn_ && now - hintSince_ < kHintMs && panel_ == Panel::None) Band(s, texts_.titleHint, 372);
  // Drawn after the panels, so this band lies across an open one.
  if (releaseOn_) Band(s, texts_.releaseKeys, 191);
  if (!said_.empty() && now - saidAt_ < kSayMs) Band(s, said_, 4);
  s.drawMode = mode;
  s.penWidth = pen;
}

void Overlay::DrawHelp(Surface& s) const {
  Plate(s, 8, 30, 292, 372);
  Words(s, texts_.helpTitle, 18, 38, 12, kBlue, true);
  int y = 60;
  for (size_t i = 0; i < texts_.gameKeys.size(); ++i, y += 15) {
    // There may be fewer bindings than game keys; the rest get an empty name.
    std::string names = i < bindings_.size() ? bindings_[i] : "";
    // Keeps the names clear of the meanings at x 138: 23 characters become 20 and two dots.
    if (names.size() > 22) names = names.substr(0, 20) + "..";
    Words(s, names, 18, y, 9, kInk, true);
    Words(s, texts_.gameKeys[i], 138, y, 9, kInk, false);
  }
  y += 6;
  for (const auto& [key, meaning] : texts_.otherKeys) {
    Words(s, key, 18, y, 9, kInk, true);
    Words(s, meaning, 138, y, 9, kInk, false);
    y += 15;
  }
  Words(s, texts_.helpClose, 18, 352, 9, kBlue, true);
}

void Overlay::DrawVolume(Surface& s) const {
  Plate(s, 40, 150, 260, 250);
  Words(s, texts_.volumeTitle, 50, 158, 12, kBlue, true);
  for (int line = 0; line < 2; ++line) {
    const int y = 184 + 22 * line;
    const std::string& name = line == 0 ? texts_.music : texts_.effects;
    Words(s, (line == volumeLine_ ? "> " : "  ") + name, 50, y, 10, kInk, true);
    // Ten steps as a bar, and the percentage.
    s.drawMode = kDrawCopy;
    for (int step = 0; step < 10; ++step) {
      // A box fills only when the volume reaches its upper end: 45 fills four, and the fifth needs
      // 50.
      const bool on = volume_[static_cast<size_t>(line)] >= (step + 1) * kVolumeStep;
      const float x = static_cast<float>(140 + 8 * step);
      Box(s, x, static_cast<float>(y + 2), x + 5, static_cast<float>(y + 12), on ? kBlue : kInk, on);
    }
    Words(s, std::to_string(volume_[static_cast<size_t>(line)]) + "%", 224, y, 9, kInk, false);
  }
  Words(s, texts_.volumeHint, 50, 232, 8, kInk, false);
}

void Overlay::DrawKeys(Surface& s) const {
  Plate(s, 8, 30, 292, 372);
  Words(s, texts_.keysTitle, 18, 38, 12, kBlue, true);
  // Must be the same count as in KeysPanelPress, or the frame would mark another line than the one
  // Choose acts on.
  const int lines = static_cast<int>(bindings_.size()) + 1;
  for (int i = 0; i < lines; ++i) {
    // The twelfth line is at 62 + 22 * 11 = 304 and its frame ends at 319; a thirteenth, at 326,
    // would run into the clash note at 330.
    const int y = 62 + 22 * i;
    if (i == keysLine_) {
      s.drawMode = kDrawCopy;
      Box(s, 14, static_cast<float>(y - 3), 286, static_cast<float>(y + 15), kBlue, false);
    }
    if (i == lines - 1) {
      Words(s, texts_.resetKeys, 18, y, 9, kInk, true);
      continue;
    }
    // A line beyond the end of conflicts_ counts as having no clash.
    const bool clash = static_cast<size_t>(i) < conflicts_.size() && conflicts_[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < texts_.gameKeys.size()) {
      Words(s, texts_.gameKeys[static_cast<size_t>(i)], 18, y, 9, kInk, false);
    }
    std::string names = static_cast<size_t>(i) < bindings_.size() ? bindings_[static_cast<size_t>(i)] : "";
    if (names.size() > 24) names = names.substr(0, 22) + "..";
    const bool asked = capturing_ && i == keysLine_;
    // The prompt's blue wins over the clash red while a key is awaited.
    Words(s, asked ? texts_.pressKey : names, 140, y, 9, asked ? kBlue : clash ? kClash : kInk, true);
  }
  const bool anyClash = std::find(conflicts_.begin(), conflicts_.end(), true) != conflicts_.end();
  if (anyClash) Words(s, texts_.keysClash, 18, 330, 9, kClash, true);
  Words(s, texts_.keysHint, 18, 352, 9, kBlue, true);
}

}  // namespace plat
