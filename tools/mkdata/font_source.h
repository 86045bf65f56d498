// Bitmap fonts from text: "height H", then per glyph a line "glyph CODE WIDTH"
// followed by 8 rows of 8 cells, '#' ink and '.' blank, leftmost cell first.
// Every printable ASCII character (32..126) must be given.
#pragma once

#include <array>
#include <cstdint>

#include "tools/mkdata/source_text.h"

namespace mkdata {

constexpr int kFontFileSize = 2305;
using FontBytes = std::array<uint8_t, kFontFileSize>;

// Glyph c at 8*c (bit 7 leftmost), widths at 2048 + c, height at 2304.
FontBytes BuildFont(const SourceText& source);

}  // namespace mkdata
