/*
 * Turns the refresh rate into a period, and makes the next present due at once.
 */
#include "platform/host/present_pace.h"

namespace kit {

namespace {
constexpr int kDefaultRefreshRate = 60;
}  // namespace

void PresentPace::SetRefreshRate(int perSecond) {
  period_ = 1.0 / (perSecond > 0 ? perSecond : kDefaultRefreshRate);
}

void PresentPace::Restart() { last_ = -1e9; }

}  // namespace kit
