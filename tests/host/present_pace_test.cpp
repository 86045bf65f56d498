// The window's present pace: on the refresh grid, at most once a period,
// and never drawn where it would make the program's next deadline late.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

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
  EXPECT_DOUBLE_EQ(pace.NextPeriod(0.5 / 75), 1.0 / 75);
  EXPECT_DOUBLE_EQ(pace.NextPeriod(1.0 / 75 + 1e-6), 2.0 / 75);
}

TEST(PresentPace, OnePresentAPeriodFromItsStart) {
  struct Case {
    const char* what;
    double at;    // ms, after a present drawn from 0.05 to 0.25 ms
    bool atOnce;
    bool may;
    double next;  // periods
  } cases[] = {
      {"before the next period", 16.0, false, false, 1},
      {"at its start", 16.7, false, true, 1},
      {"a frame's work into it", 16.667 + 0.4, false, true, 1},
      {"too far into it: the next one", 16.667 + 3, false, false, 2},
      {"woken for it, however late", 16.667 + 3, true, true, 1},
      {"a period left out", 40.0, false, false, 3},
  };
  for (const Case& c : cases) {
    kit::PresentPace pace;
    pace.Presented(0.05 * kMs, 0.25 * kMs);
    EXPECT_EQ(pace.MayPresentAt(c.at * kMs, c.atOnce), c.may) << c.what;
    EXPECT_NEAR(pace.Next(), c.next * kPeriod, 1e-9) << c.what;
  }
}

TEST(PresentPace, WakesToPresentOnlyWhereTheDeadlineStaysOnTime) {
  kit::PresentPace pace;
  pace.Presented(0, 0.5 * kMs);  // a present costs half a millisecond
  struct Case {
    double deadline;  // ms
    bool wake;
  } cases[] = {
      {16.0, false},           // the deadline comes first
      {16.667 + 0.3, false},   // the present would end after it
      {16.667 + 0.6, false},   // ... or too close to it
      {16.667 + 1.0, true},
      {100.0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(pace.WakeFor(c.deadline * kMs), c.wake) << c.deadline;
}

TEST(PresentPace, RestartPresentsAtOnce) {
  kit::PresentPace pace;
  pace.Presented(1.0, 1.0002);
  pace.Restart();
  EXPECT_TRUE(pace.MayPresentAt(1.001, true));
}

// A 140 Hz program whose picture changes every tick, on a 60 Hz display,
// with presents that cost 0.3 ms: every period gets its present, drawn at
// its start or at the first look after a deadline that was too close.
TEST(PresentPace, AFastProgramGetsAPresentEveryPeriod) {
  for (const double phase : {0.0, 0.7, 2.9, 5.1, 7.0}) {
    kit::PresentPace pace;
    std::set<long> periods;
    double worst = 0;
    auto draw = [&](double now) {
      const long period = std::lround(std::floor(now / kPeriod + 1e-6));
      EXPECT_TRUE(periods.insert(period).second) << "two presents in period " << period;
      worst = std::max(worst, now - period * kPeriod);
      pace.Presented(now, now + 0.3 * kMs);
    };
    for (int tick = 1; tick <= 140; ++tick) {
      const double deadline = phase * kMs + tick / 140.0;
      const double look = deadline - 1.0 / 140 + 0.02 * kMs;  // just after the last tick
      if (pace.MayPresentAt(look, false)) draw(look);
      // The host's sleep to the deadline, waking on the way where it may.
      if (look < pace.Next() && pace.WakeFor(deadline) && pace.MayPresentAt(pace.Next(), true))
        draw(pace.Next());
    }
    EXPECT_GE(periods.size(), 59u) << phase;
    EXPECT_LT(worst, 0.6 * kMs) << phase;
  }
}

}  // namespace
