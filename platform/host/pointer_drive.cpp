/*
 * Turns a stick's tilt into a speed, and that speed and the held arrow keys into pointer motion.
 * DrivePointer adds both up over the time since its last step, and MoveMouseBy applies the sum
 * once. PointerDrive carries the times from one step to the next.
 */
#include "platform/host/pointer_drive.h"

#include <algorithm>
#include <cmath>

#include "platform/host/input_events.h"

namespace kit {

namespace {

constexpr int kArrows[4] = {kScLeft, kScRight, kScUp, kScDown};
constexpr int kArrowX[4] = {-1, 1, 0, 0};
constexpr int kArrowY[4] = {0, 0, -1, 1};

// The pixels an arrow held for t seconds has moved the pointer, past its
// first one, at top speed 1.
double ArrowDistance(double t) {
  t = std::max(0.0, t);
  const double s = kArrowStartShare, ramp = kArrowRamp;
  const double ramped = t < ramp ? t * t / (2 * ramp) : t - ramp / 2;
  return s * t + (1 - s) * ramped;
}

}  // namespace

PointerVelocity StickResponse(const PadOptions& options, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return {};
  const double tilt = std::hypot(x, y);
  // The cap keeps the divisor 1 - dead above zero. With a dead zone of 0.2 and a curve of 2, a
  // tilt of 0.6 gives 0.5 beyond, then 0.25 of full speed.
  const double dead = std::clamp(options.deadZone, 0.0, 0.99);
  if (tilt <= dead) return {};
  const double beyond = std::min(1.0, (tilt - dead) / (1 - dead));
  const double speed = kFullTiltSpeed * options.stickSpeed * std::pow(beyond, options.stickCurve);
  return {speed * x / tilt, speed * y / tilt};
}

bool DrivePointer(PointerDrive& drive, const PadOptions& options, PointerVelocity stick,
                  InputState& input, double now) {
  const double elapsed = drive.last < 0 ? 0 : std::max(0.0, now - drive.last);
  drive.last = now;
  double dx = stick.x * elapsed, dy = stick.y * elapsed;
  const double keySpeed = kFullTiltSpeed * options.keySpeed;
  for (int i = 0; i < 4; ++i) {
    double& since = drive.heldSince[i];
    if (!input.keyTable[kArrows[i]] || keySpeed <= 0) {
      since = -1;
      continue;
    }
    double step = 0;
    if (since < 0) {
      // A fresh press moves one whole pixel, whatever fraction was left.
      since = now;
      step = 1;
      (kArrowX[i] != 0 ? input.mouseSubX : input.mouseSubY) = 0;
    } else {
      // The distance held until now less that until the last step, so the sum is the same however
      // the time is cut up.
      step = keySpeed * (ArrowDistance(now - since) - ArrowDistance(now - elapsed - since));
    }
    dx += kArrowX[i] * step;
    dy += kArrowY[i] * step;
  }
  if (dx == 0 && dy == 0) return false;
  const int x = input.mouseX, y = input.mouseY;
  MoveMouseBy(input, dx, dy);
  // Motion that only adds to the fractions is no input change.
  return input.mouseX != x || input.mouseY != y;
}

}  // namespace kit
