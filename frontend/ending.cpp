#include "frontend/ending.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/high_scores.h"
#include "frontend/key_waits.h"
#include "frontend/score_table.h"
#include "frontend/stage_select.h"
#include "platform/platform.h"
#include "shell/frame.h"
#include "shell/numeric.h"
#include "shell/text.h"
#include "shell/texts.h"

namespace {

plat::Color Grey(double v) {
  int c = num::StoreInteger(v);
  return plat::Rgb(c, c, c);
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

std::string FirstCharacters(const std::vector<std::string>& chars, size_t n) {
  std::string out;
  for (size_t i = 0; i < n && i < chars.size(); ++i) out += chars[i];
  return out;
}

// The title is spelled out in seven steps, one character each for the seven of the Japanese
// title; a longer title shows its share of the characters at each step.
size_t TitleCharactersShown(size_t length, int step) { return (length * static_cast<size_t>(step) + 6) / 7; }

void Hold(GameState& g, int16_t ms) { WaitFrame(g, ms); }

void MaskedCrash(GameState& g, int x, int y, int frame, int style) {
  int imageRow = 120 * style;  // styles A, B, C: image rows 0, 120, 240; masks 60 below
  plat::BitBlt(g.PicBack, x, y, 60, 60, g.PicCrash, 60 * frame, imageRow + 60, plat::SRCPAINT);
  plat::BitBlt(g.PicBack, x, y, 60, 60, g.PicCrash, 60 * frame, imageRow, plat::SRCAND);
}

void ScreenEvenRows(plat::Surface& back, int from) {
  for (int y = from; y <= 400; y += 2) {
    float row = static_cast<float>((y / 2) * 2);
    plat::Line(back, 0, row, 300, row, Grey(230));
  }
}

// What differs between the two endings (kind 1, the game clear; kind 2, the conquest).
struct EndingLook {
  int s;  // 2 - the ending's kind: how far the bursts' corners stand apart
  bool conquest;
  uint8_t hideNumbers;
  std::vector<std::string> title;
};

// Departure: the ship climbs out of the picture, trailing a dark wake with a light core.
void ShipDeparts(GameState& g, const EndingLook& look) {
  plat::Surface& back = g.PicBack;
  const bool conquest = look.conquest;
  const uint8_t hideNumbers = look.hideNumbers;
  for (int j = 3 * g.frameStep - 3; j <= 440; j += 3 * g.frameStep) {
    WaitShow(g);
    DrawStageSelect(g, 0, hideNumbers);
    if (conquest) {
      back.drawMode = plat::kDrawCopy;
      ScreenEvenRows(back, 400 - j);
    }
    back.drawMode = plat::kDrawMask;
    back.penWidth = 5;
    plat::Circle(back, 150, static_cast<float>(403 - j), 7, Grey(120));
    plat::Line(back, 143, static_cast<float>(400 - j), 143, 400, Grey(120));
    plat::Line(back, 157, static_cast<float>(400 - j), 157, 400, Grey(120));
    back.drawMode = plat::kDrawCopy;
    plat::Line(back, 150, static_cast<float>(400 - j), 150, 400, Grey(200));
    back.penWidth = 1;
    plat::BitBlt(back, 135, 400 - j, 30, 30, g.PicChara, 0, 30, plat::SRCPAINT);
    plat::BitBlt(back, 135, 400 - j, 30, 30, g.PicChara, 0, 0, plat::SRCAND);
    MeasureFrameRate(g);
    PresentFrame(g);
  }
}

// Light: a vertical band with darker edges opens from the middle until the screen is white.
void LightOpens(GameState& g, const EndingLook& look) {
  plat::Surface& back = g.PicBack;
  const bool conquest = look.conquest;
  const uint8_t hideNumbers = look.hideNumbers;
  for (int j = 2 * g.frameStep - 2; j <= 150; j += 2 * g.frameStep) {
    WaitShow(g);
    MeasureFrameRate(g);
    DrawStageSelect(g, 0, hideNumbers);
    back.drawMode = plat::kDrawCopy;
    if (conquest) ScreenEvenRows(back, 0);
    plat::Box(back, 143 - j, 0, 150, 400, Grey(std::min(j + 120, 255)), true);
    plat::Box(back, 150 - j, 0, 150, 400, Grey(std::min(j + 200, 255)), true);
    plat::Box(back, 150, 0, 157 + j, 400, Grey(std::min(j + 120, 255)), true);
    plat::Box(back, 150, 0, 150 + j, 400, Grey(std::min(j + 200, 255)), true);
    PresentFrame(g);
  }
}

// Title: one more character every five frames, each with its burst of explosions.
void TitleSpelledOut(GameState& g, const EndingLook& look) {
  plat::Surface& back = g.PicBack;
  const bool conquest = look.conquest;
  const int s = look.s;
  const std::vector<std::string>& title = look.title;
  for (int j = g.frameStep - 1; j <= 55; j += g.frameStep) {
    WaitShow(g);
    MeasureFrameRate(g);
    back.drawMode = plat::kDrawCopy;
    plat::Box(back, 0, 0, 300, 400, Grey(255), true);
    double r = (j / 8.0) * (j / 2.0);
    if (conquest && r != 0) {
      back.penWidth = 5;
      for (float cy : {300.0f, 100.0f}) {
        for (double d : {8.0, 6.0, 10.0, 12.0, 14.0}) {
          plat::Circle(back, 150, cy, static_cast<float>((j / d) * (j / 2.0)), Grey(4.63 * j));
        }
      }
    }
    DrawText(g, FirstCharacters(title, TitleCharactersShown(title.size(), std::min(j / 5 + 1, 7))), 50, 120, 24, 8);
    for (int k = 0; k <= 7; ++k) {
      int d = j - 5 * k;
      if (d < 0 || d >= 21) continue;
      int f = d / 2;
      // Style per sprite: 0 = A, 1 = B, 2 = C.
      const int clearStyle[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
      const int conquestStyle[9] = {0, 0, 1, 1, 0, 0, 1, 2, 2};
      const int* style = conquest ? conquestStyle : clearStyle;
      const int x0 = 24 * k;
      const int pos[9][2] = {
          {x0 + 40, 70 + 30 * s},           {x0 + 40, 150 - 30 * s},          {x0 + 30 * s, 110},
          {x0 + 80 - 30 * s, 110},          {x0 + 12 + 35 * s, 82 + 35 * s},  {x0 + 68 - 35 * s, 82 + 35 * s},
          {x0 + 12 + 35 * s, 138 - 35 * s}, {x0 + 68 - 30 * s, 138 - 30 * s}, {x0 + 40, 110},
      };
      for (int n = 0; n < 9; ++n) MaskedCrash(g, pos[n][0], pos[n][1], f, style[n]);
    }
    PresentFrame(g);
  }
}

// Credit: a thick underline grows left to right while the credit line is typed.
void CreditTyped(GameState& g, const EndingLook& look) {
  plat::Surface& back = g.PicBack;
  const std::string titleText = FirstCharacters(look.title, look.title.size());
  const std::vector<std::string> credit = Characters(Text(TextId::EndingCredit));
  for (int j = 0; j <= 20; ++j) {
    WaitShow(g);
    MeasureFrameRate(g);
    back.drawMode = plat::kDrawCopy;
    back.penWidth = 5;
    plat::Line(back, static_cast<float>(15 * j), 150, static_cast<float>(15 * j + 15), 150, Grey(255 - 5.5 * j));
    DrawText(g, titleText, 50, 120, 24, 8);
    DrawText(g, FirstCharacters(credit, static_cast<size_t>(std::max(j - 5, 1))), 155, 300, 12, 8);
    PresentFrame(g);
  }
  back.penWidth = 1;
}

}  // namespace

void EndingSequence(GameState& g) {
  const int e = g.endingKind;
  const EndingLook look{2 - e, e == 2, static_cast<uint8_t>(e - 1),
                        Characters(Text(e == 1 ? TextId::EndingGameClear : TextId::EndingConquest))};
  plat::NameFrames(plat::FrameWord::Part, "ending");
  ShipDeparts(g, look);
  Hold(g, 500);
  LightOpens(g, look);
  Hold(g, 500);
  TitleSpelledOut(g, look);
  CreditTyped(g, look);

  plat::Surface& back = g.PicBack;
  int rank = RankScore(g);
  if (rank >= 0) {
    DrawRanking(g, rank, 70);
    PresentFrame(g);
  }
  uint8_t mode = 0;
  SaveHighScores(g, mode);
  Hold(g, 1000);
  WaitForChoiceKey();
  WaitUntilChoiceKeysReleased();
  back.drawMode = plat::kDrawMask;
}
