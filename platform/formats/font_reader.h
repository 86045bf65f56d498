// Reads the kit's font files: 256 glyphs of 8 rows, 256 advance widths and a
// height, 2305 bytes with no header.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kit {

constexpr int kFontBytes = 2305;
// A font as it lies in its file: 256 glyphs of 8 rows, 256 widths, a height.
using FontData = std::array<uint8_t, kFontBytes>;
constexpr int kFontWidthsAt = 2048;  // code c's advance width is byte kFontWidthsAt + c
constexpr int kFontHeightAt = 2304;

// The built-in 8x8 font (every width 8, height 8).
const FontData& BuiltinFont();

// A font file's bytes over the first bytes of font: a file that ends before
// the height byte replaces only the bytes it holds, an empty one none. Bytes
// after the height byte are not read.
void ParseFont(std::span<const uint8_t> bytes, FontData& font);

}  // namespace kit
