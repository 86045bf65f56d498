// The pointer moved by what is held: a pad's stick through its dead zone and
// curve, and the arrow keys (the keyboard paddle), stepped by the host's time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/host/pointer_drive.h"

namespace {

using kit::InputState;
using kit::PadOptions;
using kit::PointerDrive;
using kit::PointerVelocity;

constexpr double kTick = 1.0 / 140;  // the game's frame timer

// The game's paddle range.
InputState PaddleRange(int x) {
  InputState input;
  input.mouseMinX = 6;
  input.mouseMaxX = 168;
  input.mouseMinY = 175;
  input.mouseMaxY = 185;
  input.mouseX = x;
  input.mouseY = 180;
  return input;
}

TEST(StickResponse, PixelsPerTickAgainstTilt) {
  const PadOptions defaults;
  PadOptions linear;
  linear.stickCurve = 1;
  PadOptions fast;
  fast.stickSpeed = 2;
  PadOptions noDeadZone;
  noDeadZone.deadZone = 0;
  const struct {
    const PadOptions& options;
    double tilt;
    double pixelsPerTick;
  } cases[] = {
      {defaults, 0.0, 0},       {defaults, 0.15, 0},    {defaults, 0.2, 0},
      {defaults, 0.25, 0.0089}, {defaults, 0.4, 0.143}, {defaults, 0.6, 0.571},
      {defaults, 0.8, 1.286},   {defaults, 1.0, 2.286}, {defaults, 1.3, 2.286},  // past full: full
      {linear, 0.6, 1.143},     {fast, 1.0, 4.571},     {noDeadZone, 0.1, 0.0229},
  };
  for (const auto& c : cases) {
    const PointerVelocity right = kit::StickResponse(c.options, c.tilt, 0);
    EXPECT_NEAR(right.x * kTick, c.pixelsPerTick, 0.001) << c.tilt;
    EXPECT_EQ(right.y, 0);
    // The same tilt any way gives the same speed that way.
    const PointerVelocity diagonal =
        kit::StickResponse(c.options, -c.tilt / std::sqrt(2.0), c.tilt / std::sqrt(2.0));
    EXPECT_NEAR(std::hypot(diagonal.x, diagonal.y) * kTick, c.pixelsPerTick, 0.001) << c.tilt;
    EXPECT_LE(diagonal.x, 0);
  }
  const PointerVelocity broken = kit::StickResponse(defaults, NAN, 1);
  EXPECT_EQ(broken.x, 0);
  EXPECT_EQ(broken.y, 0);
}

// Steps of the given lengths at a steady tilt; the pointer's whole x after.
int AfterSteps(const std::vector<double>& steps, PointerVelocity stick, InputState input) {
  PointerDrive drive;
  const PadOptions options;
  double now = 3.0;
  kit::DrivePointer(drive, options, stick, input, now);
  for (const double step : steps) kit::DrivePointer(drive, options, stick, input, now += step);
  return input.mouseX;
}

std::vector<double> Steps(double each, double total) {
  return std::vector<double>(static_cast<size_t>(std::lround(total / each)), each);
}

TEST(PointerDrive, TheMotionIsTheSameAtAnyFrameRate) {
  const PointerVelocity tilt = kit::StickResponse(PadOptions{}, 0.65, 0);  // 101.25 pixels a second
  std::vector<double> uneven;
  for (int i = 0; i < 50; ++i) uneven.push_back(i % 2 == 0 ? 0.001 : 0.039);
  const int at140 = AfterSteps(Steps(kTick, 1.0), tilt, PaddleRange(20));
  EXPECT_EQ(at140, 121);
  EXPECT_EQ(AfterSteps(Steps(1.0 / 60, 1.0), tilt, PaddleRange(20)), at140);
  EXPECT_EQ(AfterSteps(Steps(1.0 / 7, 1.0), tilt, PaddleRange(20)), at140);
  EXPECT_EQ(AfterSteps({1.0}, tilt, PaddleRange(20)), at140);
  EXPECT_EQ(AfterSteps(uneven, tilt, PaddleRange(20)), at140);
}

// Ticks until the pointer reaches x, stepped at the game's pace.
int TicksTo(int target, PointerVelocity stick, InputState& input, const PadOptions& options,
            int most = 1000) {
  PointerDrive drive;
  kit::DrivePointer(drive, options, stick, input, 0);
  for (int tick = 1; tick <= most; ++tick) {
    kit::DrivePointer(drive, options, stick, input, tick * kTick);
    if (input.mouseX == target) return tick;
  }
  return -1;
}

TEST(PointerDrive, AFullTiltCrossesThePaddlesRangeInHalfASecond) {
  InputState input = PaddleRange(6);
  const int ticks = TicksTo(168, kit::StickResponse(PadOptions{}, 1, 0), input, PadOptions{});
  EXPECT_GE(ticks * kTick, 0.45);
  EXPECT_LE(ticks * kTick, 0.55);
  // Held on, the pointer stays at the range's end.
  PointerDrive drive;
  kit::DrivePointer(drive, PadOptions{}, {kit::kFullTiltSpeed, 0}, input, 0);
  kit::DrivePointer(drive, PadOptions{}, {kit::kFullTiltSpeed, 0}, input, 5);
  EXPECT_EQ(input.mouseX, 168);
}

TEST(PointerDrive, ASmallTiltMovesOnePixelAtATime) {
  InputState input = PaddleRange(80);
  PointerDrive drive;
  const PointerVelocity crawl = kit::StickResponse(PadOptions{}, -0.3, 0);
  kit::DrivePointer(drive, PadOptions{}, crawl, input, 0);
  int moves = 0;
  for (int tick = 1; tick <= 140; ++tick) {
    const int before = input.mouseX;
    kit::DrivePointer(drive, PadOptions{}, crawl, input, tick * kTick);
    EXPECT_GE(input.mouseX, before - 1);
    moves += before - input.mouseX;
  }
  // 0.3 past a dead zone of 0.2: a few pixels a second.
  EXPECT_GE(moves, 3);
  EXPECT_LE(moves, 8);
}

// The arrows of the key table as they are held over the ticks of a second:
// the pointer's x after each tick.
std::vector<int> ArrowRun(const PadOptions& options, int ticks, int releaseAt, int scancode,
                          int startX = 80) {
  InputState input = PaddleRange(startX);
  PointerDrive drive;
  std::vector<int> xs;
  kit::DrivePointer(drive, options, {}, input, 0);
  input.keyTable[scancode] = true;
  for (int tick = 1; tick <= ticks; ++tick) {
    if (tick == releaseAt) input.keyTable[scancode] = false;
    kit::DrivePointer(drive, options, {}, input, tick * kTick);
    xs.push_back(input.mouseX);
  }
  return xs;
}

TEST(KeyboardPaddle, ARightArrowHeldMovesThePaddleToTheRightEnd) {
  const std::vector<int> xs = ArrowRun(PadOptions{}, 140, -1, kit::kScRight, 6);
  EXPECT_EQ(xs[0], 7);        // a press moves one pixel at once
  EXPECT_LT(xs[13] - 6, 15);  // slowly at first: at top speed it would be 30
  int endTick = -1;
  for (size_t i = 0; i < xs.size(); ++i)
    if (endTick < 0 && xs[i] == 168) endTick = static_cast<int>(i) + 1;
  EXPECT_GT(endTick * kTick, 0.5);
  EXPECT_LT(endTick * kTick, 0.75);
  EXPECT_EQ(xs.back(), 168);
}

TEST(KeyboardPaddle, TapsNudgeReleasesStopAndTheSpeedIsThePlayers) {
  // A tap seen for one tick: one pixel.
  EXPECT_EQ(ArrowRun(PadOptions{}, 10, 2, kit::kScLeft).back(), 79);
  // Let go after a quarter second: no further.
  const std::vector<int> stopped = ArrowRun(PadOptions{}, 70, 35, kit::kScRight);
  EXPECT_EQ(stopped[33], stopped.back());
  PadOptions slow, off;
  slow.keySpeed = 0.5;
  off.keySpeed = 0;
  const int normal = ArrowRun(PadOptions{}, 35, -1, kit::kScRight).back() - 80;
  const int halved = ArrowRun(slow, 35, -1, kit::kScRight).back() - 80;
  EXPECT_NEAR(halved - 1, (normal - 1) / 2.0, 1.0);
  EXPECT_EQ(ArrowRun(off, 35, -1, kit::kScRight).back(), 80);
  // Up and Down move the pointer's y the same way (the menu's pointer).
  InputState input;
  input.mouseY = 100;
  PointerDrive drive;
  kit::DrivePointer(drive, PadOptions{}, {}, input, 0);
  input.keyTable[kit::kScUp] = true;
  kit::DrivePointer(drive, PadOptions{}, {}, input, 0.1);
  kit::DrivePointer(drive, PadOptions{}, {}, input, 0.5);
  EXPECT_LT(input.mouseY, 100 - 40);
  EXPECT_EQ(input.mouseX, 0);
}

TEST(KeyboardPaddle, TheSameMotionAtAnyFrameRate) {
  const auto heldFor = [](double step) {
    InputState input = PaddleRange(6);
    PointerDrive drive;
    input.keyTable[kit::kScRight] = true;
    kit::DrivePointer(drive, PadOptions{}, {}, input, 0);
    for (double t = step; t < 0.4 + 1e-9; t += step)
      kit::DrivePointer(drive, PadOptions{}, {}, input, t);
    return input.mouseX;
  };
  const int at140 = heldFor(kTick * 2);
  EXPECT_NEAR(heldFor(0.4 / 24), at140, 1);
  EXPECT_NEAR(heldFor(0.4 / 2), at140, 1);
}

}  // namespace
