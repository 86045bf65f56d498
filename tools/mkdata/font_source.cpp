/*
 * Parses font text into the fixed byte layout of a font file. One pass goes over the lines: a
 * height line sets a single byte, and a glyph line takes the eight rows after it as well. What can
 * only be known at the end, a missing height or printable character, is tested after the loop. The
 * checks count on source.Fail not returning, since the code after them uses the values as indexes.
 */
#include "tools/mkdata/font_source.h"

namespace mkdata {

FontBytes BuildFont(const SourceText& source) {
  FontBytes font{};
  std::array<bool, 256> defined{};
  bool haveHeight = false;
  const auto& lines = source.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    auto words = SplitWords(line.text);
    // The first word is used without a test, so source must hold no blank lines.
    if (words[0] == "height") {
      int height = 0;
      if (words.size() != 2 || !ParseInt(words[1], height) || height < 1 || height > 8)
        source.Fail(line.number, "height must be one number from 1 to 8");
      font[2304] = static_cast<uint8_t>(height);
      haveHeight = true;
      continue;
    }
    if (words[0] != "glyph") source.Fail(line.number, "expected 'height' or 'glyph', found '" + words[0] + "'");
    int code = 0, width = 0;
    if (words.size() != 3 || !ParseInt(words[1], code) || !ParseInt(words[2], width))
      source.Fail(line.number, "a glyph line is 'glyph CODE WIDTH'");
    if (code < 0 || code > 255) source.Fail(line.number, "character code outside 0..255");
    if (width < 0 || width > 16) source.Fail(line.number, "width outside 0..16");
    // Tested after the range check, which keeps code inside the 256 flags.
    if (defined[code]) source.Fail(line.number, "character " + std::to_string(code) + " given twice");
    defined[code] = true;
    font[2048 + code] = static_cast<uint8_t>(width);
    for (int row = 0; row < 8; ++row) {
      if (i + 1 >= lines.size()) source.Fail(line.number, "glyph " + std::to_string(code) + " has fewer than 8 rows");
      // Advancing i here uses up the row, so the outer loop carries on at the line after the
      // glyph.
      const SourceLine& cells = lines[++i];
      if (cells.text.size() != 8)
        source.Fail(cells.number, "a glyph row has 8 cells, this one has " + std::to_string(cells.text.size()));
      uint8_t bits = 0;
      for (int k = 0; k < 8; ++k) {
        char c = cells.text[k];
        // The leftmost cell is the highest bit: "#..#...." gives 0x80 | 0x10 = 0x90.
        if (c == '#') bits |= static_cast<uint8_t>(0x80 >> k);
        else if (c != '.') source.Fail(cells.number, std::string("a glyph cell is '#' or '.', not '") + c + "'");
      }
      font[8 * code + row] = bits;
    }
  }
  if (!haveHeight) source.Fail(0, "no 'height' line");
  for (int c = 32; c <= 126; ++c)
    if (!defined[c]) source.Fail(0, "printable character " + std::to_string(c) + " has no glyph");
  return font;
}

}  // namespace mkdata
