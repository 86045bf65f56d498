// The programs' clock on the window and the page: slow mode, and held while
// the player is away.
#include "platform/host/program_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kit::DeviceEvent;
using kit::ProgramClock;

TEST(ProgramClock, RunsAtItsRateAndSleepsReachTheirDeadlines) {
  const ProgramClock plain;
  EXPECT_EQ(plain.At(12.345), 12.345) << "at full speed program time is real time, exactly";
  EXPECT_EQ(plain.RealAt(7.5), 7.5);
  const ProgramClock half(0.5);
  EXPECT_DOUBLE_EQ(half.At(10), 5);
  EXPECT_DOUBLE_EQ(half.RealAt(5), 10);
  // A sleep to RealAt(deadline) never wakes a hair short of the deadline.
  const ProgramClock odd(0.73);
  for (double deadline = 0.001; deadline < 50; deadline += 1.0 / 140 + 1e-7)
    ASSERT_GE(odd.At(odd.RealAt(deadline)), deadline) << deadline;
}

TEST(ProgramClock, AwayItStandsStillAndTheFirstPressOnlyStartsItAgain) {
  ProgramClock clock(0.5);
  EXPECT_TRUE(clock.Passes(DeviceEvent::kButtonDown, 0, 3)) << "not held: everything goes on";
  EXPECT_TRUE(clock.Leave(4));
  EXPECT_FALSE(clock.Leave(5)) << "leaving again is no news";
  EXPECT_TRUE(clock.Held());
  EXPECT_EQ(clock.At(4), 2);
  EXPECT_EQ(clock.At(1000), 2);
  EXPECT_TRUE(std::isinf(clock.RealAt(2.5)));
  // Releases go on, so nothing stays down; motion goes nowhere.
  EXPECT_TRUE(clock.Passes(DeviceEvent::kKeyUp, 57, 500));
  EXPECT_TRUE(clock.Passes(DeviceEvent::kButtonUp, 0, 500));
  EXPECT_FALSE(clock.Passes(DeviceEvent::kMotion, 0, 500));
  EXPECT_TRUE(clock.Held());
  EXPECT_FALSE(clock.Passes(DeviceEvent::kButtonDown, 0, 1000)) << "the click only resumes";
  EXPECT_FALSE(clock.Held());
  // From where it stood: the 996 seconds away are not in it.
  EXPECT_EQ(clock.At(1000), 2);
  EXPECT_DOUBLE_EQ(clock.At(1002), 3);
  EXPECT_EQ(clock.At(999), 2) << "never before the moment it stood at";
  EXPECT_DOUBLE_EQ(clock.RealAt(3), 1002);
  EXPECT_TRUE(clock.Passes(DeviceEvent::kMotion, 0, 1003));
}

// The key that resumed goes no further: neither its repeats nor its release
// reach the program, while other keys do.
TEST(ProgramClock, TheKeyThatResumesTakesItsRepeatsAndReleaseAlong) {
  ProgramClock clock;
  ASSERT_TRUE(clock.Leave(1));
  const struct {
    DeviceEvent event;
    int key;
    bool passes;
  } steps[] = {
      {DeviceEvent::kKeyDown, 57, false},  // Space resumes
      {DeviceEvent::kKeyDown, 57, false},  // its repeat
      {DeviceEvent::kKeyDown, 30, true},
      {DeviceEvent::kKeyUp, 30, true},
      {DeviceEvent::kKeyUp, 57, false},    // its release
      {DeviceEvent::kKeyDown, 57, true},   // a new press is the program's
      {DeviceEvent::kKeyUp, 57, true},
  };
  for (const auto& step : steps)
    EXPECT_EQ(clock.Passes(step.event, step.key, 2), step.passes) << step.key;
  EXPECT_FALSE(clock.Held());
}

TEST(ProgramClock, WithoutPauseWhenAwayItNeverStops) {
  ProgramClock clock(1.0, false);
  EXPECT_FALSE(clock.Leave(3));
  EXPECT_FALSE(clock.Held());
  EXPECT_EQ(clock.At(10), 10);
  EXPECT_TRUE(clock.Passes(DeviceEvent::kKeyDown, 57, 10));
}

}  // namespace
