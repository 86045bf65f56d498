/*
 * Maps real time to program time along a straight line from a base pair, and stands at
 * programBase_ while held. Leave moves both bases to the moment of stopping; Resume moves only
 * realBase_, so the span between adds no program time.
 */
#include "platform/host/program_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

ProgramClock::ProgramClock(double rate, bool pauseWhenAway)
    : rate_(rate > 0 ? rate : 1.0), pauseWhenAway_(pauseWhenAway) {}

double ProgramClock::At(double real) const {
  if (held_) return programBase_;
  return programBase_ + std::max(real - realBase_, 0.0) * rate_;
}

double ProgramClock::RealAt(double program) const {
  if (held_) return std::numeric_limits<double>::infinity();
  if (program <= programBase_) return realBase_;
  double real = realBase_ + (program - programBase_) / rate_;
  // Rounding may leave At a hair short: a sleep to this time must get there.
  while (At(real) < program) real = std::nextafter(real, std::numeric_limits<double>::infinity());
  return real;
}

bool ProgramClock::Leave(double real) {
  if (!pauseWhenAway_ || held_) return false;
  // At reads realBase_ and held_, so this comes before either changes.
  programBase_ = At(real);
  realBase_ = real;
  held_ = true;
  return true;
}

bool ProgramClock::Passes(DeviceEvent event, int key, double real) {
  const bool press = event == DeviceEvent::kKeyDown || event == DeviceEvent::kButtonDown;
  // Tested before held_: if the clock stops again with that key still down, its repeats do not
  // restart it.
  if (resumingKey_ != 0 && key == resumingKey_ &&
      (event == DeviceEvent::kKeyDown || event == DeviceEvent::kKeyUp)) {
    if (event == DeviceEvent::kKeyUp) resumingKey_ = 0;
    return false;
  }
  if (!held_) return true;
  if (!press) return event != DeviceEvent::kMotion;
  Resume(real);
  resumingKey_ = event == DeviceEvent::kKeyDown ? key : 0;
  return false;
}

void ProgramClock::Resume(double real) {
  if (!held_) return;
  held_ = false;
  realBase_ = real;
}

}  // namespace kit
