/*
 * Picks one font file through fontconfig for a given weight. The closest match to a preferred
 * family is tried first and taken only if Examine finds the probe character and a fitting weight
 * in it. Failing that, a sorted list of Japanese candidates is walked, and the first covering face
 * of another weight is kept in reserve. Results are copied into strings before the patterns they
 * came from are destroyed, and fontconfig is shut down on each return after a successful start.
 */
#include "platform/text/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace plat {

namespace {

constexpr FcChar32 kProbe = 0x84BC;  // 蒼, the first character of the game's name

struct Candidate {
  bool covers = false;
  bool rightWeight = false;
  FontFile file;
};

Candidate Examine(FcPattern* font, bool bold) {
  Candidate c;
  FcCharSet* chars = nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !FcCharSetHasChar(chars, kProbe)) {
    return c;
  }
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return c;
  // These defaults stand when the pattern lacks the property.
  int weight = FC_WEIGHT_REGULAR, index = 0;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  FcChar8* family = nullptr;
  FcChar8* style = nullptr;
  FcPatternGetString(font, FC_FAMILY, 0, &family);
  FcPatternGetString(font, FC_STYLE, 0, &style);
  c.covers = true;
  // A demibold face fits neither request, so it can only become the fallback.
  c.rightWeight = bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD;
  c.file.path = reinterpret_cast<const char*>(file);
  c.file.index = index;
  c.file.name = std::string(family ? reinterpret_cast<const char*>(family) : "?") + " " +
                (style ? reinterpret_cast<const char*>(style) : "");
  return c;
}

// The caller destroys the pattern. Both substitutions must be done before matching or sorting.
FcPattern* Prepare(const char* name) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  return p;
}

}  // namespace

bool FindJapaneseFont(bool bold, FontFile* out, std::string* error) {
  // Only the file is needed: fontconfig is let go again once it is found.
  struct Release {
    ~Release() { FcFini(); }
  };
  if (!FcInit()) {
    *error = "no font: fontconfig could not be initialised";
    return false;
  }
  Release release;
  FcResult result;
  FcPattern* wanted = Prepare(bold ? "Noto Sans CJK JP:style=Bold" : "Noto Sans CJK JP:style=Regular");
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  // Fontconfig returns its nearest font even when the named family is absent, hence the
  // examination.
  if (match) {
    Candidate c = Examine(match, bold);
    FcPatternDestroy(match);
    if (c.covers && c.rightWeight) {
      *out = c.file;
      return true;
    }
  }

  // Any face that shows Japanese: the right weight first, else one emboldened by hand.
  FcPattern* japanese = Prepare(bold ? ":lang=ja:weight=bold" : ":lang=ja");
  FcFontSet* fonts = FcFontSort(nullptr, japanese, FcTrue, nullptr, &result);
  FcPatternDestroy(japanese);
  Candidate fallback;
  bool found = false;
  for (int i = 0; fonts && i < fonts->nfont && !found; ++i) {
    Candidate c = Examine(fonts->fonts[i], bold);
    if (!c.covers) continue;
    if (c.rightWeight) {
      *out = c.file;
      found = true;
    } else if (!fallback.covers) {
      fallback = c;
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (found) return true;
  if (fallback.covers) {
    *out = fallback.file;
    // A regular request that falls back to a heavier face is not emboldened further.
    out->syntheticBold = bold;
    return true;
  }
  *error = "no font: no installed font face covers Japanese (install fonts-noto-cjk)";
  return false;
}

}  // namespace plat
