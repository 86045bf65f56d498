/*
 * Measures palette fades on the headless host by the host's own clock, at 70 retraces a second.
 * The palette is set to known values, a WaitRetrace starts the count on a retrace, and the entries
 * read back after the fade give its end state. One test captures the screen part of the way
 * through instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host_fixture.h"

namespace {

using host_test::KitOnHeadless;

class Fade : public KitOnHeadless {
 protected:
  // Rounding absorbs floating-point error in the two times: five retraces last about 0.0714 s, and
  // 0.0714 * 70 = 4.998 becomes 5.
  int Retraces(double from, double to) { return static_cast<int>(std::lround((to - from) * 70)); }
};

TEST_F(Fade, OneRetracePerStepOfTheLargestDistance) {
  struct Case {
    int start, goal;  // every component of every entry
    int retraces;
  } cases[] = {
      {0, 0, 1},    // already there: one pass
      {10, 9, 1},
      {10, 15, 5},
      {63, 0, 63},
      {0, 63, 63},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 256; ++i) kit.SetPaletteEntry(i, c.start, c.start, c.start);
    kit.WaitRetrace(1);
    const double before = host.Now();
    kit.FadeToColour(c.goal, c.goal, c.goal);
    EXPECT_EQ(Retraces(before, host.Now()), c.retraces) << c.start << " -> " << c.goal;
    int r, g, b;
    kit.GetPaletteEntry(200, r, g, b);
    EXPECT_EQ(r, c.goal);
    EXPECT_EQ(b, c.goal);
  }
}

TEST_F(Fade, ComponentsMoveTogetherAndStopAtTheirOwnTarget) {
  kit::Palette target{};
  for (int i = 0; i < 256; ++i) {
    kit.SetPaletteEntry(i, 0, 40, 20);
    target[i * 3] = 3;
    target[i * 3 + 1] = 40;
    target[i * 3 + 2] = 10;
  }
  target[5 * 3] = 200;  // beyond 6 bits: taken as 63
  kit.WaitRetrace(1);
  const double before = host.Now();
  kit.FadeToPalette(target);
  // Entry 5 sets the length, its red going 63 steps from 0; red elsewhere has 3 to go and blue 10.
  EXPECT_EQ(Retraces(before, host.Now()), 63);
  int r, g, b;
  kit.GetPaletteEntry(0, r, g, b);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(g, 40);
  EXPECT_EQ(b, 10);
  kit.GetPaletteEntry(5, r, g, b);
  EXPECT_EQ(r, 63);
}

TEST_F(Fade, IsShownAsItGoes) {
  kit.EnterGraphicsMode();
  kit.SetPaletteEntry(1, 10, 10, 10);
  kit.FillBox(0, 0, 0, 319, 199, 1);
  Script("wait 3t\nshot mid.png");  // three retraces into the fade (no timer)
  kit.FadeToColour(0, 0, 0);
  const auto& shots = host.Result().shots;
  ASSERT_EQ(shots.count("mid.png"), 1u);
  EXPECT_EQ(shots.at("mid.png").palette[3], 7);
  EXPECT_EQ(shots.at("mid.png").pixels[0], 1);
}

}  // namespace
