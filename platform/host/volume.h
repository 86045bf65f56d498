// The player's volume, applied to the samples a host takes from the mixer on
// their way to its device: the programs' sound stays as they made it.
#pragma once

#include <cstdint>
#include <span>

namespace kit {

// Scales samples to percent (0 to 100) of their amplitude, toward zero; at
// 100 they stay exactly as they are.
void ApplyVolume(std::span<int16_t> samples, int percent);

}  // namespace kit
