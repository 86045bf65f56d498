#include "platform/host/present_pace.h"

#include <cmath>

namespace kit {

namespace {

constexpr int kDefaultRefreshRate = 60;
// What a wake-up may come late by, beyond the cost of the present itself.
constexpr double kWakeMargin = 0.00015;
// The kit's frame between a deadline and its next look.
constexpr double kFrameWork = 0.0001;
constexpr double kGridSlack = 1e-6;  // of a period

}  // namespace

void PresentPace::SetRefreshRate(int perSecond) {
  period_ = 1.0 / (perSecond > 0 ? perSecond : kDefaultRefreshRate);
}

// A time on a grid point, give or take rounding, counts as in the period it starts.
double PresentPace::NextPeriod(double t) const {
  return (std::floor(t / period_ + kGridSlack) + 1) * period_;
}

bool PresentPace::MayPresentAt(double now, bool atOnce) {
  if (now < next_) return false;
  const double periodStart = NextPeriod(now) - period_;
  if (atOnce || now - periodStart <= cost_ + kWakeMargin + kFrameWork) return true;
  next_ = periodStart + period_;
  return false;
}

bool PresentPace::WakeFor(double deadline) const {
  return next_ < deadline && deadline - next_ > cost_ + kWakeMargin;
}

void PresentPace::Presented(double start, double end) {
  next_ = NextPeriod(start);
  cost_ = end - start;
}

}  // namespace kit
