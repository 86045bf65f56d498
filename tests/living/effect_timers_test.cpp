// The per-frame timers of glue, laser and barrier: countdown text, the marks
// on the paddle and the field, and expiry by the clock.
#include <gtest/gtest.h>

#include <cstdio>

#include "living_fixture.h"

namespace living_test {
namespace {

using game::kBackgroundLayer;
using game::kFrameLayer;

enum Effect { kGlue, kLaser, kBarrier };

struct TimerCase {
  const char* name;
  Effect effect;
  double elapsed;  // seconds since the effect was taken
  int shown;       // the countdown number, or -1 when it has run out
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class EffectTimerTest : public LivingTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(EffectTimerTest, CountdownAndExpiry) {
  const TimerCase& c = GetParam();
  g.paddleX = 60;
  const float start = Clock();
  float& field = c.effect == kGlue ? g.glueStart : c.effect == kLaser ? g.laserStart : g.barrierStart;
  field = start;
  Advance(c.elapsed);
  kit.CopyLayer(kBackgroundLayer, kFrameLayer);

  game::ShowEffectTimers(kit, g);

  const char* label = c.effect == kGlue ? "GLUE: " : c.effect == kLaser ? "LASER: " : "BAR: ";
  const int y = c.effect == kGlue ? 130 : c.effect == kLaser ? 147 : 164;
  const int colour = c.effect == kGlue ? 53 : c.effect == kLaser ? 54 : 57;
  kit.CopyLayer(kBackgroundLayer, kScratch);
  if (c.shown >= 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", label, c.shown);
    kit.DrawText(kScratch, text, 230, y, colour, kit::kTextCurrentStyle);
    EXPECT_EQ(field, start);
  } else {
    EXPECT_EQ(field, 0.0f);
  }
  EXPECT_EQ(Area(kFrameLayer, 206, 120, 319, 175), Area(kScratch, 206, 120, 319, 175));

  const bool on = c.shown >= 0;
  switch (c.effect) {
    case kGlue:  // three stripes narrowing downwards on the paddle
      EXPECT_EQ(kit.GetPixel(kFrameLayer, 65, 180) == 53, on);
      EXPECT_EQ(kit.GetPixel(kFrameLayer, 85, 180) == 53, on);
      EXPECT_EQ(kit.GetPixel(kFrameLayer, 66, 181) == 53, on);
      EXPECT_EQ(kit.GetPixel(kFrameLayer, 83, 182) == 53, on);
      EXPECT_NE(kit.GetPixel(kFrameLayer, 66, 182), 53);
      break;
    case kLaser:
      EXPECT_EQ(kit.GetPixel(kFrameLayer, 75, 178) == 54, on);
      break;
    case kBarrier:
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kit.GetPixel(kFrameLayer, 6, 185 + i) == 62 + i, on) << i;
        EXPECT_EQ(kit.GetPixel(kFrameLayer, 197, 185 + i) == 62 + i, on) << i;
      }
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timers, EffectTimerTest,
    ::testing::Values(TimerCase{"GlueAtStart", kGlue, 0, 1}, TimerCase{"GlueAfterOne", kGlue, 1.1, 0},
                      TimerCase{"GlueAfterFive", kGlue, 5.5, 4},
                      TimerCase{"GlueJustBeforeTwelve", kGlue, 11.9, 10},
                      TimerCase{"GlueOver", kGlue, 12.1, -1},
                      TimerCase{"LaserAfterThree", kLaser, 3.3, 2},
                      TimerCase{"LaserOver", kLaser, 9.1, -1},
                      TimerCase{"BarrierAfterSeven", kBarrier, 7.2, 6},
                      TimerCase{"BarrierOver", kBarrier, 12.1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, TimersDrawInGlueLaserBarrierOrder) {
  // All three at once: each prints on its own row and none erases another.
  g.paddleX = 60;
  g.glueStart = g.laserStart = g.barrierStart = Clock();
  kit.CopyLayer(kBackgroundLayer, kFrameLayer);
  game::ShowEffectTimers(kit, g);
  kit.CopyLayer(kBackgroundLayer, kScratch);
  kit.DrawText(kScratch, "GLUE: 1", 230, 130, 53, kit::kTextCurrentStyle);
  kit.DrawText(kScratch, "LASER: 1", 230, 147, 54, kit::kTextCurrentStyle);
  kit.DrawText(kScratch, "BAR: 1", 230, 164, 57, kit::kTextCurrentStyle);
  EXPECT_EQ(Area(kFrameLayer, 206, 120, 319, 175), Area(kScratch, 206, 120, 319, 175));
  // The cannon, drawn after the glue, covers the top stripe where they meet.
  EXPECT_EQ(kit.GetPixel(kFrameLayer, 75, 180), 54);
  EXPECT_EQ(kit.GetPixel(kFrameLayer, 66, 180), 53);
}

}  // namespace
}  // namespace living_test
