// The instruction pages and the credits, entered from the title screen.
#include <gtest/gtest.h>

#include "menu_run.h"

namespace menu_test {
namespace {

int CountColour(const kit::Shot& shot, int colour, int y1 = 0, int y2 = kit::kScreenHeight - 1) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = 0; x < kit::kScreenWidth; ++x) n += PixelAt(shot, x, y) == colour;
  }
  return n;
}

// Hover an item, then press and release the left button.
std::string Choose(int y) {
  return "wait 110ms\nmouse 150 " + std::to_string(y) +
         "\nwait 40ms\nbutton left down\nwait 100ms\nbutton left up\nwait 100ms\n";
}

TEST(MenuInstructions, OneLongClickTurnsOnePage) {
  const kit::HeadlessResult r = RunMenu(
      "wait 10ms\nshot menu.png\n" + Choose(70) +
      "shot page1.png\n"
      "button left down\nwait 1s\nshot held.png\nbutton left up\nwait 100ms\nshot page2.png\n"
      "button right down\nwait 1s\nbutton right up\nwait 100ms\n"
      "dump back\nshot back.png\nquit\n");
  const kit::Shot& page1 = ShotOf(r, "page1.png");
  const kit::Shot& held = ShotOf(r, "held.png");
  const kit::Shot& page2 = ShotOf(r, "page2.png");
  // Page 1 in its own colours; the blue 67 keeps only its low six bits.
  EXPECT_GT(CountColour(page1, 3, 5, 12), 0) << Transcript(r);
  EXPECT_GT(CountColour(page1, 5, 180, 187), 0);
  EXPECT_EQ(page1.palette[2 * 3 + 0], 34);
  EXPECT_EQ(page1.palette[2 * 3 + 1], 49);
  EXPECT_EQ(page1.palette[2 * 3 + 2], 3);
  EXPECT_EQ(CountColour(page1, 49), 0);
  // Held down, page 1 stays until the button is let go.
  EXPECT_EQ(held.pixels, page1.pixels);
  // Page 2: the letters in the game's colours.
  for (int colour : {49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 67}) {
    EXPECT_GT(CountColour(page2, colour), 0) << "colour " << colour;
  }
  EXPECT_EQ(page2.palette[67 * 3 + 0], 50);
  // One turn sound and one leave sound, the right button counting as a click.
  EXPECT_EQ(CountEvents(r, "sound", "2 2"), 2) << Transcript(r);
  EXPECT_EQ(CountEvents(r, "sound", "3 3"), 0);
  // Back on the menu: pointer left of the items, nothing lit, palette restored.
  const auto d = Dump(r, "back");
  ASSERT_FALSE(d.empty()) << Transcript(r);
  EXPECT_EQ(d.at("pointerX"), 80);
  EXPECT_EQ(d.at("pointerY"), 100);
  EXPECT_EQ(d.at("hoveredItem"), 0);
  const kit::Shot& menu = ShotOf(r, "menu.png");
  const kit::Shot& back = ShotOf(r, "back.png");
  EXPECT_EQ(back.palette, menu.palette);
}

TEST(MenuInstructions, EachTurningInputHeldLongTurnsOnlyOnePage) {
  struct Case {
    const char* down;
    const char* up;
  };
  const Case cases[] = {
      {"button left down", "button left up"},
      {"button right down", "button right up"},
      {"key 1 down", "key 1 up"},
  };
  for (const Case& c : cases) {
    const kit::HeadlessResult r =
        RunMenu(Choose(70) + "shot page1.png\n" + c.down + "\nwait 1s\nshot held.png\n" + c.up +
                "\nwait 100ms\nshot page2.png\nquit\n");
    const kit::Shot& page1 = ShotOf(r, "page1.png");
    EXPECT_GT(CountColour(page1, 3, 5, 12), 0) << c.down << "\n" << Transcript(r);
    EXPECT_EQ(ShotOf(r, "held.png").pixels, page1.pixels) << c.down;
    EXPECT_GT(CountColour(ShotOf(r, "page2.png"), 49), 0) << c.down;
    // The turn sounds at once, not on the release.
    EXPECT_EQ(CountEvents(r, "sound", "2 2"), 1) << c.down;
  }
}

TEST(MenuInstructions, EscapeTurnsThePagesAndAHeldButtonThenMisses) {
  const kit::HeadlessResult r = RunMenu(
      Choose(70) +
      "key 1 down\nwait 100ms\nkey 1 up\nwait 100ms\nshot page2.png\n"
      "button left down\nwait 300ms\nbutton left up\nwait 100ms\nquit\n");
  EXPECT_GT(CountColour(ShotOf(r, "page2.png"), 49), 0) << Transcript(r);
  // Page 2 does not wait for the button: the menu sees it at (80, 100).
  EXPECT_GE(CountEvents(r, "sound", "3 3"), 1) << Transcript(r);
  EXPECT_EQ(r.status, 0);
  const auto exits = Events(r, "exit");
  for (const Event& e : exits) EXPECT_GT(e.time, 700) << "Escape ended the menu";
}

TEST(MenuCredits, ScrollInsideTheirWindow) {
  // The first line enters the window 20 frames after the start.
  const kit::HeadlessResult r = RunMenu(Choose(110) + "wait 2s\nshot scroll.png\nquit\n");
  const kit::Shot& shot = ShotOf(r, "scroll.png");
  int inside = 0, outside = 0;
  for (int y = 0; y < kit::kScreenHeight; ++y) {
    for (int x = 0; x < kit::kScreenWidth; ++x) {
      const bool lit = PixelAt(shot, x, y) != 0;
      (y >= 19 && y <= 180 ? inside : outside) += lit;
    }
  }
  EXPECT_GT(inside, 0) << Transcript(r);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(shot.palette[1 * 3], 35);
  EXPECT_EQ(CountEvents(r, "sound", "4 4"), 1);
}

TEST(MenuCredits, EndOnACharacterKeyButNotOnShift) {
  const kit::HeadlessResult r = RunMenu(
      Choose(110) + "wait 500ms\nkey 42 down\nwait 300ms\nkey 42 up\nwait 300ms\n"
      "key 30 down\nwait 200ms\nshot held1.png\nwait 200ms\nshot held2.png\nkey 30 up\n"
      "wait 100ms\n"
      "dump back\nquit\n");
  const auto leaves = Events(r, "sound");
  long left = -1;
  for (const Event& e : leaves) {
    if (e.detail == "2 2") left = e.time;
  }
  ASSERT_GE(left, 0) << Transcript(r);
  // Not before the A key was let go (at 1850 ms); held, it froze the scroll.
  EXPECT_GE(left, 1850) << Transcript(r);
  EXPECT_LE(left, 1900) << Transcript(r);
  EXPECT_EQ(ShotOf(r, "held1.png").pixels, ShotOf(r, "held2.png").pixels);
  EXPECT_EQ(CountEvents(r, "sound", "2 2"), 1);
  EXPECT_EQ(Dump(r, "back").at("pointerX"), 80);
}

// A typed character is a press and release of its key: the credits, which
// watch the key table, see it as they see "key 45 down" and "key 45 up".
TEST(MenuCredits, EndOnATypedCharacter) {
  for (const char* typed : {"x", "X", "?"}) {
    const kit::HeadlessResult r =
        RunMenu(Choose(110) + "wait 500ms\ntype " + typed + "\nwait 300ms\ndump back\nquit\n");
    const auto leaves = Events(r, "sound");
    long left = -1;
    for (const Event& e : leaves) {
      if (e.detail == "2 2") left = e.time;
    }
    ASSERT_GE(left, 0) << typed << "\n" << Transcript(r);
    EXPECT_GE(left, 850) << typed;
    EXPECT_LE(left, 900) << typed;
    EXPECT_EQ(CountEvents(r, "sound", "2 2"), 1) << typed;
    EXPECT_EQ(Dump(r, "back").at("pointerX"), 80) << typed;
  }
}

TEST(MenuCredits, EndOnAButtonWithoutWaitingForItsRelease) {
  const kit::HeadlessResult r = RunMenu(Choose(110) +
                                        "wait 500ms\nbutton right down\nwait 500ms\n"
                                        "dump back\nbutton right up\nwait 100ms\nquit\n");
  long left = -1;
  for (const Event& e : Events(r, "sound")) {
    if (e.detail == "2 2") left = e.time;
  }
  ASSERT_GE(left, 0) << Transcript(r);
  EXPECT_GE(left, 850);
  EXPECT_LE(left, 900);
  const auto d = Dump(r, "back");
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.at("pointerX"), 80);
  EXPECT_EQ(d.at("hoveredItem"), 0);
}

}  // namespace
}  // namespace menu_test
