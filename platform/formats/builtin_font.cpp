// The built-in 8x8 font: all 256 codes of the PC character set, drawn as
// grids ('#' ink, '.' clear) under platform/formats/glyphs/ and packed into a font at
// compile time. Code 0 is blank.
#include <span>
#include <string_view>

#include "platform/formats/font_reader.h"
#include "platform/formats/glyphs/ascii.h"
#include "platform/formats/glyphs/blocks.h"
#include "platform/formats/glyphs/greek_maths.h"
#include "platform/formats/glyphs/latin.h"
#include "platform/formats/glyphs/pictures.h"

namespace kit {

namespace {

struct GlyphRun {
  int first;  // the code of the run's first glyph
  std::span<const std::string_view> rows;
};

constexpr GlyphRun kGlyphRuns[] = {
    {1, glyphs::kPictures}, {32, glyphs::kAscii},        {128, glyphs::kLatin},
    {176, glyphs::kBlocks}, {224, glyphs::kGreekMaths},
};

consteval FontData PackFont() {
  FontData font{};
  bool drawn[256] = {};
  for (const GlyphRun& run : kGlyphRuns) {
    if (run.rows.size() % 8 != 0) throw "a glyph is 8 rows";
    const int count = static_cast<int>(run.rows.size() / 8);
    if (run.first + count > 256) throw "a run goes past code 255";
    for (int g = 0; g < count; ++g) {
      const int code = run.first + g;
      if (drawn[code]) throw "two runs draw the same code";
      drawn[code] = true;
      for (int r = 0; r < 8; ++r) {
        const std::string_view row = run.rows[g * 8 + r];
        if (row.size() != 8) throw "glyph rows are 8 columns wide";
        uint8_t bits = 0;
        for (int k = 0; k < 8; ++k) {
          if (row[k] != '#' && row[k] != '.') throw "glyph rows hold only '#' and '.'";
          if (row[k] == '#') bits = static_cast<uint8_t>(bits | (0x80 >> k));
        }
        font[code * 8 + r] = bits;
      }
    }
  }
  for (int c = 0; c < 256; ++c) font[kFontWidthsAt + c] = 8;
  font[kFontHeightAt] = 8;
  return font;
}

constexpr FontData kBuiltinFont = PackFont();

}  // namespace

const FontData& BuiltinFont() { return kBuiltinFont; }

}  // namespace kit
