// Reads the kit's font files: 256 glyphs of 8 rows, 256 advance widths and a
// height, 2305 bytes with no header.
#pragma once

#include <cstdint>
#include <span>

#include "platform/draw_state.h"

namespace kit {

// 0, or kErrReadFile for a file that ends before the height byte (font is
// then left as it was). Bytes after the height byte are not read.
int ParseFont(std::span<const uint8_t> bytes, FontData& font);

}  // namespace kit
