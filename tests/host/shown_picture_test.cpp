// What the window shows, and what of a new picture it has to draw.
#include <gtest/gtest.h>

#include "platform/host/picture_offer.h"
#include "platform/host/shown_picture.h"

namespace {

// All three start zeroed. Each test edits its own copy in place, so a difference can only be
// noticed because the shown picture keeps a copy to compare with.
struct Pictures {
  kit::Layer screen{};
  kit::Palette palette{};
  kit::TextScreen text{};
};

// The steps form one sequence: each is compared with what the step before left shown, and edits to
// the pictures pile up. Moving or dropping a step changes what the later ones expect.
TEST(ShownPicture, OnlyChangedRowsUnlessThePaletteOrTheModeChanged) {
  Pictures p;
  kit::ShownPicture shown;
  struct Step {
    const char* what;
    void (*change)(Pictures&);
    bool text;  // show the text screen rather than graphics
    bool any, whole;
    // A pixel's row is its index divided by 320: 5 * 320 + 7 = 1607 lies in row 5, and 199 * 320 +
    // 319 = 63999 is the last pixel of row 199.
    std::initializer_list<int> rows;  // changed rows when not whole
  } steps[] = {
      {"the first picture", [](Pictures&) {}, false, true, true, {}},
      {"the same again", [](Pictures&) {}, false, false, false, {}},
      {"two pixels", [](Pictures& q) { q.screen[5 * 320 + 7] = 1; q.screen[199 * 320 + 319] = 2; },
       false, true, false, {5, 199}},
      {"a new palette", [](Pictures& q) { q.palette[3] = 63; }, false, true, true, {}},
      {"to the text screen", [](Pictures&) {}, true, true, true, {}},
      {"the same text", [](Pictures&) {}, true, false, false, {}},
      {"a new line of text", [](Pictures& q) { q.text[3][0] = 'A'; }, true, true, true, {}},
      {"back to graphics", [](Pictures&) {}, false, true, true, {}},
  };
  for (const Step& step : steps) {
    step.change(p);
    // Which pointers are null tells the kind of picture: text comes without screen and palette,
    // graphics without text.
    const kit::Layer* screen = step.text ? nullptr : &p.screen;
    const kit::Palette* palette = step.text ? nullptr : &p.palette;
    const kit::TextScreen* text = step.text ? &p.text : nullptr;
    // Ask before Take, since Take makes this picture the shown one and the answer would then be
    // no.
    EXPECT_EQ(shown.Differs(screen, palette, text), step.any) << step.what;
    const kit::PictureChange change = shown.Take(screen, palette, text);
    EXPECT_EQ(change.any, step.any) << step.what;
    EXPECT_EQ(change.whole, step.whole) << step.what;
    // An unchanged graphics picture is checked here too, and must have no row marked.
    if (!step.text && !step.whole) {
      std::array<bool, kit::kScreenHeight> rows{};
      for (const int row : step.rows) rows[row] = true;
      // Whole arrays are compared, so a row marked without need fails just as a missed one does.
      EXPECT_EQ(change.rows, rows) << step.what;
    }
    EXPECT_FALSE(shown.Differs(screen, palette, text)) << step.what << ": now shown";
  }
  EXPECT_EQ(shown.screen(), p.screen);
  EXPECT_EQ(shown.palette(), p.palette);
}

TEST(ShownPicture, AForgottenPictureIsWhollyNew) {
  Pictures p;
  kit::ShownPicture shown;
  // Makes the picture the shown one; without the Forget below, the second Take would find nothing
  // changed.
  shown.Take(&p.screen, &p.palette, nullptr);
  shown.Forget();
  EXPECT_TRUE(shown.Take(&p.screen, &p.palette, nullptr).whole);
  EXPECT_FALSE(shown.Take(nullptr, nullptr, nullptr).any);  // nothing to show
}

// What a host draws from an offer: the pixels of the screen or of the text
// screen, their colours, and whether the border needs drawing again.
TEST(PictureOffer, GivesThePixelsAndColoursOfWhatChanged) {
  Pictures p;
  p.palette[3 * 7 + 0] = 63;  // colour 7: full red, widened to 255
  p.palette[3 * 7 + 2] = 16;  // blue 16 of 63: (16 << 2) | (16 >> 4) = 65
  p.screen[10] = 7;
  p.text[0][0] = 0xDB;        // a full block: its cell's pixels are all grey
  kit::PictureOffer offer;
  std::array<uint32_t, 256> colours{};
  const auto rgb = [](uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  };

  EXPECT_FALSE(offer.Take().change.any) << "nothing offered yet";
  offer.OfferScreen(p.screen, p.palette);
  EXPECT_TRUE(offer.Differs());
  kit::PictureFrame frame = offer.Take();
  ASSERT_TRUE(frame.change.whole);
  EXPECT_TRUE(frame.newKind);
  ASSERT_NE(frame.pixels, nullptr);
  ASSERT_EQ(frame.width, kit::kScreenWidth);
  ASSERT_EQ(frame.height, kit::kScreenHeight);
  // The pixels are palette indices, not colours; Colours fills the table that turns them into
  // colours.
  EXPECT_EQ(frame.pixels[10], 7);
  offer.Colours(colours, rgb);
  // 255 << 16 | 0 << 8 | 65 gives 0xFF0041.
  EXPECT_EQ(colours[7], 0xFF0041u);
  EXPECT_FALSE(offer.Differs());

  // The screen is changed without being offered again and the next Take still sees it, so the
  // offer reads the caller's screen, which must outlive it.
  p.screen[kit::kScreenWidth * 3] = 1;
  frame = offer.Take();
  EXPECT_FALSE(frame.change.whole);
  EXPECT_FALSE(frame.newKind);
  EXPECT_TRUE(frame.change.rows[3]);

  offer.OfferText(p.text);
  frame = offer.Take();
  EXPECT_TRUE(frame.newKind);
  ASSERT_EQ(frame.width, kit::kTextPixelsWide);
  ASSERT_EQ(frame.height, kit::kTextPixelsHigh);
  EXPECT_EQ(frame.pixels[0], 1);
  // Cells are 8 pixels wide, so index 8 starts the second cell of the top line.
  EXPECT_EQ(frame.pixels[8], 0);  // the next cell is blank
  offer.Colours(colours, rgb);
  EXPECT_EQ(colours[0], 0u);
  EXPECT_EQ(colours[1], 0xAAAAAAu);

  // Forget drops only what was shown: the text is still on offer and comes again as new. Withdraw
  // takes away the offer itself, leaving nothing to draw.
  offer.Forget();
  EXPECT_TRUE(offer.Take().newKind) << "a forgotten picture is drawn with its border";
  offer.Withdraw();
  EXPECT_FALSE(offer.Differs());
  EXPECT_FALSE(offer.Take().change.any);
}

}  // namespace
