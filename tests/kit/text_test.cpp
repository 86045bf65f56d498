#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/kit_access.h"
#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

using Rows = std::vector<std::string>;

class TextTest : public KitTest {
 protected:
  // A font whose every glyph is a one-pixel column at the left, all widths w.
  void UseColumnFont(int width, int height) {
    kit::FontData& f = kit::KitAccess::Draw(kit).font;
    f.fill(0);
    for (int c = 0; c < 256; ++c) {
      for (int r = 0; r < 8; ++r) f[c * 8 + r] = 0x80;
      f[2048 + c] = static_cast<uint8_t>(width);
    }
    f[2304] = static_cast<uint8_t>(height);
  }
  // Leftmost and rightmost ink column in rows y1..y2, or -1.
  std::pair<int, int> InkColumns(int layer, int y1, int y2) const {
    int lo = -1, hi = -1;
    for (int x = 0; x < 320; ++x)
      for (int y = y1; y <= y2; ++y)
        if (Px(layer, x, y)) {
          if (lo < 0) lo = x;
          hi = x;
        }
    return {lo, hi};
  }
};

TEST_F(TextTest, BuiltinFontInksEveryCodeButTheBlanks) {
  const kit::FontData& f = kit::BuiltinFont();
  for (int c = 0; c < 256; ++c) {
    int ink = 0;
    for (int r = 0; r < 8; ++r) ink += f[c * 8 + r] != 0;
    const bool blank = c == 0 || c == ' ' || c == 255;  // 255 is the no-break space
    EXPECT_EQ(ink > 0, !blank) << c;
    EXPECT_EQ(f[2048 + c], 8);
  }
  EXPECT_EQ(f[2304], 8);
}

TEST_F(TextTest, GlyphBitsBecomeInkAndClearBitsLeaveTheLayer) {
  kit::KitAccess::MutableLayer(kit, 1).fill(3);
  kit.DrawText(1, "H", 10, 20, 9, 0);
  const kit::FontData& f = kit::BuiltinFont();
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k)
      ASSERT_EQ(Px(1, 10 + k, 20 + r), (f['H' * 8 + r] & (0x80 >> k)) ? 9 : 3) << r << "," << k;
  kit.ClearLayer(1);
  kit.DrawText(1, "HH", 10, 20, 9, 0);
  EXPECT_EQ(Map(1, 10, 20, 17, 27), Map(1, 18, 20, 25, 27));
}

TEST_F(TextTest, CentringUsesTheClipBoxAndTheTextWidth) {
  struct Case {
    int x1, x2, style;
    const char* text;
    int left;  // where the first character cell starts
  };
  const Case cases[] = {
      {0, 319, 0, "ABC", (320 - 24) / 2},       // 148
      {0, 319, 2, "ABC", (320 - 27) / 2},       // bold adds one per character
      {10, 109, 0, "ABCD", 10 + (100 - 32) / 2},
      {0, 319, 4, "ABC", (320 - 24) / 2},       // the italic lean is not counted
  };
  for (const Case& c : cases) {
    kit.ClearLayer(1);
    kit.ClearLayer(2);
    kit.SetClipBox(c.x1, 0, c.x2, 199);
    kit.DrawText(1, c.text, kit::kCentreText, 50, 7, c.style);
    kit.DrawText(2, c.text, c.left, 50, 7, c.style);
    EXPECT_EQ(kit.LayerData(1), kit.LayerData(2)) << c.text << " " << c.style;
    EXPECT_GT(CountNonZero(1), 0);
  }
  // Widths come from the font, and extra spacing goes between characters.
  UseColumnFont(5, 8);
  kit::KitAccess::Draw(kit).textSpacing = 2;
  kit.SetClipBox(0, 0, 319, 199);
  kit.ClearLayer(3);
  kit.DrawText(3, "abc", kit::kCentreText, 0, 7, 0);  // W = 15 + 4
  EXPECT_EQ(InkColumns(3, 0, 7), std::make_pair((320 - 19) / 2, (320 - 19) / 2 + 14));
}

TEST_F(TextTest, BoldDoublesEachInkPixelAndAdvancesOneMore) {
  UseColumnFont(4, 8);
  kit.DrawText(1, "ab", 10, 0, 7, kit::kTextBold);
  EXPECT_EQ(Map(1, 9, 0, 17, 0), (Rows{".##...##."}));
  EXPECT_EQ(CountNonZero(1), 4 * 8);
}

TEST_F(TextTest, ItalicLeansRightAtTheTopAndKeepsTheAdvance) {
  UseColumnFont(6, 8);
  kit.DrawText(1, "ab", 10, 0, 7, kit::kTextItalic);
  // Row 0 two to the right, rows 1..4 one, rows 5..7 none; next glyph +6.
  EXPECT_EQ(Map(1, 9, 0, 20, 7), (Rows{"...#.....#..", "..#.....#...", "..#.....#...",
                                      "..#.....#...", "..#.....#...", ".#.....#....",
                                      ".#.....#....", ".#.....#...."}));
  // Cut by the clip box below, the lean still carries to the next glyph.
  kit.SetClipBox(0, 0, 319, 2);
  kit.DrawText(2, "ab", 10, 0, 7, kit::kTextItalic);
  EXPECT_EQ(Map(2, 9, 0, 20, 7), (Rows{"...#.....#..", "..#.....#...", "..#.....#...",
                                      "............", "............", "............",
                                      "............", "............"}));
}

TEST_F(TextTest, TextIsClippedPixelByPixel) {
  UseColumnFont(8, 8);
  kit::KitAccess::Draw(kit).font['W' * 8 + 0] = 0xFF;  // a full top row
  kit.SetClipBox(13, 3, 30, 5);
  kit.DrawText(1, "WWWW", 10, 0, 7, 0);
  EXPECT_EQ(CountNonZero(1), 2 * 3);  // columns 18 and 26 (10 and 34 are outside), rows 3..5
  EXPECT_EQ(InkColumns(1, 0, 199), std::make_pair(18, 26));
  kit.ClearLayer(1);
  kit.SetClipBox(0, 0, 319, 199);
  kit.DrawText(1, "WWWWWWWWWW", 300, 195, 7, 0);  // off the layer's corner
  kit.DrawText(1, "WW", -12, -6, 7, 0);
  // Top rows 300..319 and the columns 300, 308, 316 on rows 196..199.
  EXPECT_EQ(CountNonZero(1), 20 + 3 * 4);
}

TEST_F(TextTest, DrawingStopsAtTheFirstZeroByte) {
  using namespace std::string_literals;
  kit.DrawText(1, "AB\0CD"s, 0, 0, 7, 0);
  kit.DrawText(2, "AB", 0, 0, 7, 0);
  EXPECT_EQ(kit.LayerData(1), kit.LayerData(2));
  kit.SetClipBox(0, 0, 319, 199);
  kit.ClearLayer(1);
  kit.DrawText(1, "AB\0CD"s, kit::kCentreText, 0, 7, 0);  // centred as "AB"
  kit.ClearLayer(2);
  kit.DrawText(2, "AB", kit::kCentreText, 0, 7, 0);
  EXPECT_EQ(kit.LayerData(1), kit.LayerData(2));
}

TEST_F(TextTest, PerCallStylesDoNotPersist) {
  kit.DrawText(1, "Text", 0, 0, 7, 6);
  kit.DrawText(2, "Text", 0, 0, 7, kit::kTextCurrentStyle);
  kit.DrawText(3, "Text", 0, 0, 7, 0);
  EXPECT_EQ(kit::KitAccess::Draw(kit).textStyle, 0);
  EXPECT_NE(kit.LayerData(1), kit.LayerData(3));
  EXPECT_EQ(kit.LayerData(2), kit.LayerData(3));
  kit::KitAccess::Draw(kit).textStyle = kit::kTextBold;
  kit.ClearLayer(2);
  kit.DrawText(2, "Text", 0, 0, 7, kit::kTextCurrentStyle);
  kit.DrawText(4, "Text", 0, 0, 7, kit::kTextBold);
  EXPECT_EQ(kit.LayerData(2), kit.LayerData(4));
  kit.UseBuiltinFont();
  EXPECT_EQ(kit::KitAccess::Draw(kit).textStyle, 0);
}

TEST_F(TextTest, FontHeightLimitsTheRowsDrawn) {
  UseColumnFont(8, 3);
  kit.DrawText(1, "x", 0, 0, 7, 0);
  EXPECT_EQ(CountNonZero(1), 3);
  UseColumnFont(8, 200);  // beyond the format: at most 8 rows
  kit.DrawText(2, "x", 0, 0, 7, 0);
  EXPECT_EQ(CountNonZero(2), 8);
}

TEST_F(TextTest, LoadFontTakesWhatTheFileHolds) {
  ScratchDir dir;
  host.SetFolders({dir.Path(), ""});
  // Every byte of the file differs from the built-in font's, so each one
  // replaced shows.
  const kit::FontData builtin = kit::BuiltinFont();
  std::string font(kit::kFontBytes, '\0');
  for (int i = 0; i < kit::kFontBytes; ++i) font[i] = static_cast<char>(~builtin[i]);

  // A file shorter than a font replaces only the bytes it holds (an empty
  // one none) and still counts as loaded; bytes after the height byte are
  // not read.
  const struct {
    const char* name;
    size_t size;
  } cases[] = {
      {"empty", 0},
      {"glyph bytes only", 100},
      {"no height byte", kit::kFontBytes - 1},
      {"a whole font", kit::kFontBytes},
      {"longer", kit::kFontBytes + 27},
  };
  for (const auto& c : cases) {
    kit.UseBuiltinFont();
    const size_t held = std::min<size_t>(c.size, kit::kFontBytes);
    dir.Write("DATA/test.fnt", font.substr(0, held) + std::string(c.size - held, 'x'));
    EXPECT_EQ(kit.LoadFont("DATA\\test.fnt"), 0) << c.name;
    kit::FontData expected = builtin;
    std::copy_n(font.begin(), held, expected.begin());
    EXPECT_EQ(kit::KitAccess::Draw(kit).font, expected) << c.name;
  }
}

TEST_F(TextTest, LoadFontFailuresKeepTheFont) {
  ScratchDir dir;
  host.SetFolders({dir.Path(), ""});
  const kit::FontData expected = kit::BuiltinFont();
  EXPECT_EQ(kit.LoadFont("DATA\\missing.fnt"), 1);
  EXPECT_EQ(kit.LastError(), kit::kErrOpenFile);
  EXPECT_EQ(kit::KitAccess::Draw(kit).font, expected);
  dir.Write("DATA/other.fnt", "");
  EXPECT_EQ(kit.LoadFont("DATA"), 2);  // a folder opens but does not read
  EXPECT_EQ(kit.LastError(), kit::kErrReadFile);
  EXPECT_EQ(kit::KitAccess::Draw(kit).font, expected);
}

}  // namespace
}  // namespace kit_test
