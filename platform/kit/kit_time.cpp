// The frame timer, the retrace, waits and the clock. Every wait goes through
// PresentAndSleep, so time passes only in the host's sleep: the kit's clock is
// the time the last wait returned, and stands still until the next one.
#include <algorithm>
#include <cmath>

#include "platform/host/host.h"
#include "platform/kit/kit.h"

namespace kit {

namespace {
constexpr int kRetraceRate = 70;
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
  machine_.timerStart = machine_.now;
  machine_.lastTick = 0;
}

int Kit::FrameTick() {
  if (machine_.timerRate <= 0) return kNo;
  const int64_t index = TickIndex(machine_, machine_.now);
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
    PresentAndSleep(next, WaitKind::kFrameTick);
  }
}

void Kit::WaitRetrace(int count) {
  if (count <= 0) return;
  const double current = std::floor(machine_.now * kRetraceRate + kBoundarySlack);
  const double deadline = (current + count) / kRetraceRate;
  while (machine_.now + kBoundarySlack < deadline) PresentAndSleep(deadline, WaitKind::kRetrace);
}

void Kit::Delay(float seconds) {
  // NaN and negative waits are no wait; an endless one is cut to a day.
  const double length = seconds > 0 ? std::min<double>(seconds, kSecondsPerDay) : 0.0;
  const double deadline = machine_.now + length;
  do {
    PresentAndSleep(deadline, WaitKind::kDelay);
  } while (machine_.now < deadline);
}

void Kit::IdleWait() { PresentAndSleep(machine_.now + 1.0 / kRetraceRate, WaitKind::kInput); }

float Kit::ClockTime() const {
  const double t = std::fmod(machine_.startTimeOfDay + machine_.now, kSecondsPerDay);
  const double ticks = std::floor(t * kClockTicksPerSecond);
  return static_cast<float>(ticks / kClockTicksPerSecond);
}

}  // namespace kit
