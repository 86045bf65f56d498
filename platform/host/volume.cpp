/*
 * Scales 16-bit samples in place by a clamped percentage, in integer arithmetic: -5 at 50 percent
 * becomes -2.
 */
#include "platform/host/volume.h"

#include <algorithm>

namespace kit {

void ApplyVolume(std::span<int16_t> samples, int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == 100) return;
  for (int16_t& sample : samples) sample = static_cast<int16_t>(sample * percent / 100);
}

}  // namespace kit
