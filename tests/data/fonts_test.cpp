// The four font files, read back through the kit's loader.
#include <gtest/gtest.h>

#include <set>

#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/draw_state.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"
#include "tests/data/game_files.h"

namespace {

using data_test::GameDir;
using data_test::kFonts;

// The parameter is a font's base name, so each face gets a test run of its own.
class FontFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(FontFiles, LoadThroughTheKitAndCoverPrintableAscii) {
  const std::string name = GetParam();
  const std::vector<uint8_t> bytes = data_test::ReadBytes(GameDir() + "/DATA/" + name + ".fnt");
  // The layout is 256 glyphs of 8 row bytes, then 256 advance widths from 2048, then the height at
  // 2304: 2048 + 256 + 1 = 2305. The assertion also keeps the comparison with the loaded font
  // within the bytes read.
  ASSERT_EQ(bytes.size(), 2305u) << name;

  kit::HeadlessOptions options;
  options.root = GameDir();
  kit::HeadlessHost host(options);
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(10, 12, 0), 0);
  ASSERT_EQ(kit.LoadFont("DATA\\" + name + ".fnt"), 0);
  const kit::FontData& font = kit::KitAccess::Draw(kit).font;
  EXPECT_TRUE(std::equal(font.begin(), font.end(), bytes.begin())) << name;

  const int height = font[2304];
  EXPECT_GE(height, 7) << name;
  EXPECT_LE(height, 8) << name;
  EXPECT_GT(font[2048 + ' '], 0) << "a blank must advance";
  for (int c = 33; c <= 126; ++c) {
    // rightmost is the last inked column over all rows, counted from 0 at the left, where bit 0x80
    // lies.
    int ink = 0, rightmost = -1;
    for (int r = 0; r < height; ++r)
      for (int k = 0; k < 8; ++k)
        if (font[8 * c + r] & (0x80 >> k)) ++ink, rightmost = std::max(rightmost, k);
    EXPECT_GT(ink, 0) << name << " character " << c << " has no ink";
    // At least one blank column between a glyph's ink and the next character.
    EXPECT_GE(font[2048 + c], rightmost + 2) << name << " character " << c;
    // Ink in the last column, 7, already needs an advance of 9 by the check above, so no glyph has
    // cause to go beyond that.
    EXPECT_LE(font[2048 + c], 9) << name << " character " << c;
  }
  kit.KitStop();
}

INSTANTIATE_TEST_SUITE_P(AllFaces, FontFiles, ::testing::ValuesIn(kFonts));

TEST(FontFiles, FacesAreOurOwnAndDistinct) {
  std::set<std::vector<uint8_t>> glyphSets;
  const kit::FontData& builtin = kit::BuiltinFont();
  // Takes the rows of characters 32 to 126 only, 95 * 8 = 760 bytes. Advances and height are left
  // out, so a face that differs only in spacing still counts as a copy.
  const std::vector<uint8_t> builtinGlyphs(builtin.begin() + 8 * 32, builtin.begin() + 8 * 127);
  for (const char* name : kFonts) {
    std::vector<uint8_t> bytes = data_test::ReadBytes(GameDir() + "/DATA/" + name + ".fnt");
    ASSERT_EQ(bytes.size(), 2305u);
    std::vector<uint8_t> glyphs(bytes.begin() + 8 * 32, bytes.begin() + 8 * 127);
    EXPECT_NE(glyphs, builtinGlyphs) << name << " copies the built-in font";
    // A set drops duplicates, so two equal faces would make it smaller than the list of fonts.
    glyphSets.insert(glyphs);
  }
  EXPECT_EQ(glyphSets.size(), kFonts.size()) << "two faces share their glyphs";
}

}  // namespace

namespace {

TEST(FontFiles, MenuFaceLinesUpBlankPaddedItems) {
  // The menu centres items padded with blanks to 11 characters and expects
  // their left edges to line up: blanks and capitals advance alike.
  std::vector<uint8_t> thin = data_test::ReadBytes(data_test::GameDir() + "/DATA/thin2.fnt");
  ASSERT_EQ(thin.size(), 2305u);
  // With equal advances, any 11 capitals and blanks come to the same width, whatever the item's
  // own length.
  for (int c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(thin[2048 + c], thin[2048 + ' ']) << char(c);
}

// A number with a fixed count of digits then takes the same width whatever its value, so a
// changing score does not shift what follows it.
TEST(FontFiles, DigitsShareOneAdvanceSoNumbersKeepTheirWidth) {
  for (const char* name : data_test::kFonts) {
    std::vector<uint8_t> bytes = data_test::ReadBytes(data_test::GameDir() + "/DATA/" + name + ".fnt");
    ASSERT_EQ(bytes.size(), 2305u);
    for (int c = '1'; c <= '9'; ++c) EXPECT_EQ(bytes[2048 + c], bytes[2048 + '0']) << name << " " << char(c);
  }
}

}  // namespace

namespace {

// Adds up the advances of each message as the text would be laid out. From x 230 there are 90
// pixels, so the 12 characters of "EXTRA POINTS" may average 7.5 each.
TEST(FontFiles, GameMessagesFitThePanel) {
  // The game writes these from x 230; the screen ends at 319.
  const char* messages[] = {"EXTRA POINTS", "MULTIBALL ON", "EXTRA LIVE", "GAME PAUSED", "LEVEL DOWN",
                            "MAX LENGTH",   "MAX SPEED",    "GET SHORT",  "LASER: 12",   "GLUE: 12",
                            "BAR: 12",      "999999"};
  std::vector<uint8_t> font = data_test::ReadBytes(data_test::GameDir() + "/DATA/voltrane.fnt");
  ASSERT_EQ(font.size(), 2305u);
  for (const char* text : messages) {
    int width = 0;
    for (const char* c = text; *c; ++c) width += font[2048 + static_cast<unsigned char>(*c)];
    // The sum is the first column after the text, so 320 itself is still allowed: the last column
    // used is then 319.
    EXPECT_LE(230 + width, 320) << text;
  }
}

}  // namespace
