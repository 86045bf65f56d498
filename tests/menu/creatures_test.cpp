// The spider, the butterfly and the translucent pointer.
#include <gtest/gtest.h>

#include "menu/menu_procedures.h"
#include "menu_run.h"

namespace menu_test {
namespace {

TEST(MenuButterfly, FollowsTheSineCurveInSinglePrecision) {
  struct Case {
    int x, top;
  };
  const Case cases[] = {{91, 98}, {45, 150}, {135, 50}, {0, 100}, {90, 100}, {225, 150}};
  for (const Case& c : cases) EXPECT_EQ(menu::ButterflyTop(c.x), c.top) << "x " << c.x;
}

// Frame n of the menu starts at (n - 1) * 20 ms; a dump 10 ms later shows it.
TEST(MenuCreatures, StartPositionsAndTurnsAtTheEdges) {
  struct Case {
    int frame, spiderX, spiderDX, spiderY, spiderDY, animFrame;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 1, 1},        {2, 2, 1, 2, 1, 0},        {183, 183, 1, 183, -1, 1},
      {184, 184, 1, 182, -1, 0}, {302, 302, 1, 64, -1, 0},  {303, 303, -1, 63, -1, 1},
      {304, 302, -1, 62, -1, 0}, {366, 240, -1, 0, 1, 0},   {367, 239, -1, 1, 1, 1},
      {606, 0, 1, 126, -1, 0},   {607, 1, 1, 125, -1, 1},
  };
  std::string script = "wait 10ms\n";
  int at = 1;
  for (const Case& c : cases) {
    script += "wait " + std::to_string(c.frame - at) + "t\n";
    script += "dump f" + std::to_string(c.frame) + "\n";
    at = c.frame;
  }
  script += "quit\n";
  const kit::HeadlessResult r = RunMenu(script);
  for (const Case& c : cases) {
    const auto d = Dump(r, "f" + std::to_string(c.frame));
    ASSERT_FALSE(d.empty()) << "frame " << c.frame << "\n" << Transcript(r);
    EXPECT_EQ(d.at("spiderX"), c.spiderX) << "frame " << c.frame;
    EXPECT_EQ(d.at("spiderDX"), c.spiderDX) << "frame " << c.frame;
    EXPECT_EQ(d.at("spiderY"), c.spiderY) << "frame " << c.frame;
    EXPECT_EQ(d.at("spiderDY"), c.spiderDY) << "frame " << c.frame;
    EXPECT_EQ(d.at("animFrame"), c.animFrame) << "frame " << c.frame;
  }
  const auto first = Dump(r, "f1");
  EXPECT_EQ(first.at("butterflyX"), 91);
  EXPECT_EQ(first.at("butterflyDX"), 1);
}

// The pointer's pixels in a shot, with the pointer's top-left corner at (x, y):
// a small box well inside the triangle.
std::vector<int> PointerPixels(const kit::Shot& shot, int x, int y) {
  std::vector<int> pixels;
  for (int dy = 3; dy <= 6; ++dy) {
    for (int dx = 4; dx <= 7; ++dx) pixels.push_back(PixelAt(shot, x + dx, y + dy));
  }
  return pixels;
}

TEST(MenuPointer, ShadesWhatLiesUnderIt) {
  // Frame 6: the creatures are far from both places.
  const kit::HeadlessResult r = RunMenu(
      "wait 50ms\nmouse 20 150\nwait 2t\nshot black.png\n"
      "mouse 150 48\nwait 2t\nshot item.png\nquit\n");
  const kit::Shot& black = ShotOf(r, "black.png");
  for (int p : PointerPixels(black, 20, 150)) EXPECT_EQ(p, 234) << Transcript(r);
  EXPECT_EQ(black.palette[234 * 3 + 2], 55);
  EXPECT_EQ(black.palette[233 * 3 + 1], 20);

  // Over the item text (colour 100) the map gives shade 242, over black 234.
  const kit::Shot& item = ShotOf(r, "item.png");
  int over_text = 0, over_black = 0, other = 0;
  for (int dy = 0; dy <= 14; ++dy) {
    for (int dx = 0; dx <= 16; ++dx) {
      const int p = PixelAt(item, 150 + dx, 48 + dy);
      over_text += p == 242;
      over_black += p == 234;
      other += p != 242 && p != 234 && p != 100 && p != 0;
    }
  }
  EXPECT_GT(over_text, 0);
  EXPECT_GT(over_black, 0);
  EXPECT_EQ(other, 0);
}

// The blend map reaches only some backgrounds (rounded in single precision):
// each item colour gives its own shade, and INSTRUCTION's colour 99 none.
TEST(MenuPointer, OverEachItemTextTakesTheMapsShade) {
  struct Case {
    int top, shade;
  };
  const Case cases[] = {{50, 242}, {70, 233}, {90, 242}, {110, 242}, {130, 241}};
  std::string script = "wait 50ms\n";
  for (const Case& c : cases) {
    script += "mouse 130 " + std::to_string(c.top - 1) + "\nwait 2t\nshot i" +
              std::to_string(c.top) + ".png\n";
  }
  const kit::HeadlessResult r = RunMenu(script + "quit\n");
  for (const Case& c : cases) {
    const kit::Shot& shot = ShotOf(r, "i" + std::to_string(c.top) + ".png");
    int shaded = 0, other = 0;
    // Rows and columns well inside the triangle.
    for (int dy = 3; dy <= 8; ++dy) {
      for (int dx = 5; dx <= 9; ++dx) {
        const int p = PixelAt(shot, 130 + dx, c.top - 1 + dy);
        shaded += p == c.shade;
        other += p != c.shade && p != 234;
      }
    }
    EXPECT_GT(shaded, 0) << "item at " << c.top << "\n" << Transcript(r);
    EXPECT_EQ(other, 0) << "item at " << c.top;
  }
}

TEST(MenuTrail, CollectsBehindTheSpiderFromTheNextFrame) {
  const kit::HeadlessResult r = RunMenu("wait 10ms\nshot f1.png\n"
                                        "wait 9t\nshot f10.png\nquit\n");
  // Frame 1 lays (9, 9), seen from frame 2 on; the spider hides it until it
  // has moved away.
  EXPECT_NE(PixelAt(ShotOf(r, "f1.png"), 9, 9), 232) << Transcript(r);
  const kit::Shot& later = ShotOf(r, "f10.png");
  EXPECT_EQ(PixelAt(later, 9, 9), 232);
  EXPECT_EQ(later.palette[232 * 3], 15);
}

}  // namespace
}  // namespace menu_test
