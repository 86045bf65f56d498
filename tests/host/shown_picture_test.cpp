// What the window shows, and what of a new picture it has to draw.
#include <gtest/gtest.h>

#include "platform/host/shown_picture.h"

namespace {

struct Pictures {
  kit::Layer screen{};
  kit::Palette palette{};
  kit::TextScreen text{};
};

TEST(ShownPicture, OnlyChangedRowsUnlessThePaletteOrTheModeChanged) {
  Pictures p;
  kit::ShownPicture shown;
  struct Step {
    const char* what;
    void (*change)(Pictures&);
    bool text;  // show the text screen rather than graphics
    bool any, whole;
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
    const kit::Layer* screen = step.text ? nullptr : &p.screen;
    const kit::Palette* palette = step.text ? nullptr : &p.palette;
    const kit::TextScreen* text = step.text ? &p.text : nullptr;
    EXPECT_EQ(shown.Differs(screen, palette, text), step.any) << step.what;
    const kit::PictureChange change = shown.Take(screen, palette, text);
    EXPECT_EQ(change.any, step.any) << step.what;
    EXPECT_EQ(change.whole, step.whole) << step.what;
    if (!step.text && !step.whole) {
      std::array<bool, kit::kScreenHeight> rows{};
      for (const int row : step.rows) rows[row] = true;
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
  shown.Take(&p.screen, &p.palette, nullptr);
  shown.Forget();
  EXPECT_TRUE(shown.Take(&p.screen, &p.palette, nullptr).whole);
  EXPECT_FALSE(shown.Take(nullptr, nullptr, nullptr).any);  // nothing to show
}

}  // namespace
