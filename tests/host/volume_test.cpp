// The player's volume over the samples a host takes from the mixer.
#include "platform/host/volume.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

TEST(Volume, ScalesTheSamplesTowardZeroAndLeavesThemExactAtFull) {
  const std::array<int16_t, 6> mixed = {32767, -32768, 1000, -1000, 1, -1};
  const struct {
    int percent;
    std::array<int16_t, 6> heard;
  } cases[] = {
      {100, {32767, -32768, 1000, -1000, 1, -1}},
      {50, {16383, -16384, 500, -500, 0, 0}},
      {80, {26213, -26214, 800, -800, 0, 0}},
      {1, {327, -327, 10, -10, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0}},  // mute
      {150, {32767, -32768, 1000, -1000, 1, -1}},  // beyond the range: as at its end
      {-5, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::array<int16_t, 6> samples = mixed;
    kit::ApplyVolume(samples, c.percent);
    EXPECT_EQ(samples, c.heard) << c.percent;
  }
}

}  // namespace
