// The window's present pace: a changed picture goes out at once, and only a
// flood of pictures (a fast-forward) is held to four presents a period.
#include <gtest/gtest.h>

#include "platform/host/present_pace.h"

namespace {

constexpr double kPeriod = 1.0 / 60;
constexpr double kMs = 0.001;

TEST(PresentPace, UnknownRatesAreSixtyHertz) {
  kit::PresentPace pace;
  for (const int rate : {0, -5}) {
    pace.SetRefreshRate(rate);
    EXPECT_DOUBLE_EQ(pace.Period(), kPeriod);
  }
  pace.SetRefreshRate(75);
  EXPECT_DOUBLE_EQ(pace.Period(), 1.0 / 75);
}

TEST(PresentPace, APictureGoesOutAtOnceUnlessOneJustDid) {
  struct Case {
    const char* what;
    double at;  // ms after a present at 10 ms
    bool may;
  } cases[] = {
      {"the next 140 Hz tick", 7.14, true},
      {"the next 70 Hz retrace", 14.3, true},
      {"a quarter period later", kPeriod / 4 / kMs + 1e-6, true},
      {"a fast-forward's next frame", 0.05, false},
      {"just short of a quarter period", kPeriod / 4 / kMs - 0.01, false},
  };
  for (const Case& c : cases) {
    kit::PresentPace pace;
    EXPECT_TRUE(pace.MayPresentAt(0)) << "the first present";
    pace.Presented(10 * kMs);
    EXPECT_EQ(pace.MayPresentAt((10 + c.at) * kMs), c.may) << c.what;
    EXPECT_EQ(pace.WakeFor(1.0), true) << c.what;
    EXPECT_EQ(pace.WakeFor(10 * kMs + kPeriod / 8), false) << c.what;
  }
}

TEST(PresentPace, RestartPresentsAtOnce) {
  kit::PresentPace pace;
  pace.Presented(1.0);
  EXPECT_FALSE(pace.MayPresentAt(1.001));
  pace.Restart();
  EXPECT_TRUE(pace.MayPresentAt(1.001));
}

// A 140 Hz program whose picture changes at every tick presents at every
// tick, right after it: no present is put off to a grid of its own, so a
// 60 Hz display always has the latest picture, whichever refresh comes.
TEST(PresentPace, AFastProgramPresentsEveryTick) {
  kit::PresentPace pace;
  int presents = 0;
  for (int tick = 1; tick <= 140; ++tick) {
    const double look = tick / 140.0 + 0.05 * kMs;
    if (pace.MayPresentAt(look)) {
      pace.Presented(look);
      ++presents;
    }
  }
  EXPECT_EQ(presents, 140);
}

}  // namespace
