// The overlay's words in each language, handed to the platform, which draws the overlay.
#pragma once

#include "platform/platform.h"
#include "shell/texts.h"

plat::OverlayTexts OverlayTextsFor(Language language);
