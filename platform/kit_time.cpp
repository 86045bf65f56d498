// The frame timer, the retrace, waits and the clock. Every wait goes through
// PresentAndSleep, so time passes only in the host's sleep.
#include <algorithm>
#include <cmath>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_wait.h"

namespace kit {

namespace {
constexpr double kClockTicksPerSecond = 18.2065;
constexpr double kSecondsPerDay = 86400.0;
// Rounding slack when a sleep ends exactly on a boundary: the boundary counts
// as reached, so a wait to it never loops.
constexpr double kBoundarySlack = 1e-9;

int64_t TickIndex(const MachineState& m, double now) {
  return static_cast<int64_t>(std::floor((now - m.timerStart) * m.timerRate + kBoundarySlack));
}
}  // namespace

void Kit::InstallFrameTimer(int perSecond) {
  machine_.timerRate = perSecond > 0 ? perSecond : 0;
  machine_.timerStart = host_.Now();
  machine_.lastTick = 0;
}

int Kit::FrameTick() {
  if (machine_.timerRate <= 0) return kNo;
  const int64_t index = TickIndex(machine_, host_.Now());
  if (index <= machine_.lastTick) return kNo;
  // Several ticks since the last poll still count once: no catching up.
  machine_.lastTick = index;
  return kYes;
}

void Kit::WaitFrameTick() {
  if (machine_.timerRate <= 0) {
    WaitRetrace(1);
    return;
  }
  while (FrameTick() == kNo) {
    const double next =
        machine_.timerStart + static_cast<double>(machine_.lastTick + 1) / machine_.timerRate;
    PresentAndSleep(*this, next, false);
  }
}

void Kit::WaitRetrace(int count) {
  if (count <= 0) return;
  const double now = host_.Now();
  const double current = std::floor(now * kRetraceRate + kBoundarySlack);
  const double deadline = (current + count) / kRetraceRate;
  while (host_.Now() + kBoundarySlack < deadline) PresentAndSleep(*this, deadline, false);
}

void Kit::Delay(float seconds) {
  // NaN and negative waits are no wait; an endless one is cut to a day.
  const double length = seconds > 0 ? std::min<double>(seconds, kSecondsPerDay) : 0.0;
  const double deadline = host_.Now() + length;
  do {
    PresentAndSleep(*this, deadline, false);
  } while (host_.Now() < deadline);
}

void Kit::IdleWait() { PresentAndSleep(*this, host_.Now() + 1.0 / kRetraceRate, true); }

float Kit::ClockTime() const {
  const double t = std::fmod(host_.StartTimeOfDay() + host_.Now(), kSecondsPerDay);
  const double ticks = std::floor(t * kClockTicksPerSecond);
  return static_cast<float>(ticks / kClockTicksPerSecond);
}

}  // namespace kit
