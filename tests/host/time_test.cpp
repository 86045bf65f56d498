#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host_fixture.h"
#include "platform/host/null_host.h"

namespace {

using host_test::KitOnHeadless;
using host_test::Options;

TEST(ClockTime, AdvancesInWholePcClockTicks) {
  kit::HeadlessHost host(Options("", "10:00:00"));
  kit::Kit kit(host);
  const double tick = 1.0 / 18.2065;
  struct Case {
    double at;  // seconds after start
  } cases[] = {{0.0}, {0.03}, {tick * 0.999}, {tick * 1.001}, {1.0}, {12.345}};
  double last = -1;
  for (const Case& c : cases) {
    kit.Delay(static_cast<float>(c.at - host.Now()));
    const float clock = kit.ClockTime();
    const double expected = std::floor((36000.0 + host.Now()) * 18.2065) / 18.2065;
    EXPECT_FLOAT_EQ(clock, static_cast<float>(expected)) << "at " << c.at;
    EXPECT_GE(clock, last);
    last = clock;
  }
  // Within one tick the clock stands still.
  kit.Delay(0.001f);
  const float a = kit.ClockTime();
  kit.Delay(0.001f);
  EXPECT_EQ(a, kit.ClockTime());
}

TEST(ClockTime, WrapsAtMidnight) {
  kit::HeadlessHost host(Options("", "23:59:59"));
  kit::Kit kit(host);
  EXPECT_NEAR(kit.ClockTime(), 86399.0, 0.06);
  kit.Delay(2.0f);
  EXPECT_NEAR(kit.ClockTime(), 1.0, 0.06);
  EXPECT_GE(kit.ClockTime(), 0.0f);
}

class FrameTimer : public KitOnHeadless {};

TEST_F(FrameTimer, ReportsOncePerPollWithoutCatchingUp) {
  kit.InstallFrameTimer(140);
  EXPECT_EQ(kit.FrameTick(), 0);
  // Five ticks pass while the program is busy: one report, not five.
  kit.Delay(5.5f / 140);
  EXPECT_EQ(kit.FrameTick(), -1);
  EXPECT_EQ(kit.FrameTick(), 0);
  // The next one comes at the next boundary of the timer, not a full period later.
  kit.WaitFrameTick();
  EXPECT_NEAR(host.Now(), 6.0 / 140, 1e-9);
}

TEST_F(FrameTimer, WaitFrameTickSleepsToEachBoundary) {
  kit.Delay(0.0031f);  // the timer starts off any boundary of the retrace
  const double start = host.Now();
  kit.InstallFrameTimer(50);
  for (int k = 1; k <= 100; ++k) {
    kit.WaitFrameTick();
    ASSERT_NEAR(host.Now(), start + k / 50.0, 1e-9) << "tick " << k;
  }
  // A tick already passed returns at once.
  kit.Delay(0.03f);
  const double before = host.Now();
  kit.WaitFrameTick();
  EXPECT_EQ(host.Now(), before);
}

TEST_F(FrameTimer, WithoutTimerNeverTicksAndWaitsOneRetrace) {
  EXPECT_EQ(kit.FrameTick(), 0);
  kit.WaitFrameTick();
  EXPECT_NEAR(host.Now(), 1.0 / 70, 1e-9);
}

TEST_F(FrameTimer, RetraceWaitsEndOnRetraceBoundaries) {
  kit.Delay(0.005f);
  kit.WaitRetrace(1);
  EXPECT_NEAR(host.Now(), 1.0 / 70, 1e-9);
  kit.WaitRetrace(3);
  EXPECT_NEAR(host.Now(), 4.0 / 70, 1e-9);
  kit.WaitRetrace(0);
  EXPECT_NEAR(host.Now(), 4.0 / 70, 1e-9);
  kit.Delay(0.5f);
  EXPECT_NEAR(host.Now(), 4.0 / 70 + 0.5, 1e-6);
}

// A clock that runs on by itself, as a real one does: every look at it
// finds it 1 ms later, and every sleep overshoots its deadline by 0.3 ms.
class RunningClockHost : public kit::NullHost {
 public:
  double Now() override {
    ++looks;
    return now += 0.001;
  }
  double StartTimeOfDay() override { return 10 * 3600; }
  double SleepUntil(const kit::WaitRequest& request, kit::InputState&) override {
    ++sleeps;
    now = std::max(now, request.deadline) + 0.0003;
    return now;
  }
  double now = 5.0;
  int looks = 0, sleeps = 0;
};

TEST(KitClock, StandsStillBetweenWaitsAndMovesToWhereEachWaitEnds) {
  RunningClockHost host;
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(1, 1, 0), 0);
  EXPECT_EQ(host.looks, 1);  // once, as the kit starts
  kit.InstallFrameTimer(140);
  const float clock = kit.ClockTime();
  // However long a frame's work takes on the host's clock, the kit sees one
  // moment: no tick and no clock change until a wait.
  host.now += 1.0;
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(kit.FrameTick(), 0);
    EXPECT_EQ(kit.ClockTime(), clock);
  }
  EXPECT_EQ(host.looks, 1);

  // The waits count from the kit's time and end where the host's sleep did.
  kit.WaitFrameTick();  // the host is a second on: one sleep, one tick, no catching up
  EXPECT_EQ(host.sleeps, 1);
  EXPECT_EQ(kit.FrameTick(), 0);
  const double woke = host.now;
  kit.Delay(0.5f);
  EXPECT_NEAR(host.now, woke + 0.5 + 0.0003, 1e-9);
  kit.WaitRetrace(1);
  const double retrace = std::floor((woke + 0.5003) * 70 + 1e-9) + 1;
  EXPECT_NEAR(host.now, retrace / 70 + 0.0003, 1e-9);
  EXPECT_FLOAT_EQ(kit.ClockTime(),
                  static_cast<float>(std::floor((36000 + host.now) * 18.2065) / 18.2065));
  EXPECT_EQ(host.sleeps, 3);
  EXPECT_EQ(host.looks, 1);
}

TEST(Random, RepeatableBySeedAndFreshAfterReseedInOneTick) {
  auto draws = [](uint32_t seed, bool reseed) {
    kit::HeadlessOptions o = Options();
    o.seed = seed;
    kit::HeadlessHost host(o);
    kit::Kit kit(host);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      if (reseed) kit.RandomizeFromClock();
      out.push_back(kit.Rnd());
    }
    return out;
  };
  const auto a = draws(1, false);
  EXPECT_EQ(a, draws(1, false));
  EXPECT_NE(a, draws(2, false));
  for (float v : a) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
  }
  // Re-seeding before every draw within one clock tick still varies.
  auto r = draws(1, true);
  EXPECT_EQ(r, draws(1, true));
  std::sort(r.begin(), r.end());
  EXPECT_EQ(std::unique(r.begin(), r.end()) - r.begin(), 50);
}

}  // namespace
