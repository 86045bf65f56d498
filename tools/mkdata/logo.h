// The intro's logo animation, built from data/logo/logo.txt: the title's
// letters as 7 by 9 art (drawn 4 times larger), the timing of their landings,
// of the glow sweep and of the studio line, and the font the studio line is
// written in. The motion itself (stars, slides, glow, sparks) is made here.
#pragma once

#include <vector>

#include "tools/formats/fli_writer.h"
#include "tools/mkdata/source_text.h"

namespace mkdata {

struct Logo {
  int speed = 3;  // retraces per frame
  std::vector<formats::FliFrame> frames;
};

// Palette entry the intro writes its prompt in; the logo leaves it light.
constexpr int kPromptColour = 100;

// Reads the font the source names, relative to the source's folder.
Logo BuildLogo(const SourceText& source);

}  // namespace mkdata
