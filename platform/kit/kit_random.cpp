// The run's random generator: splitmix64 over one 64-bit state.
#include <cstdint>
#include <cstring>

#include "platform/kit/kit.h"

namespace kit {

namespace {
uint64_t Mix64(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

uint64_t SeedState(uint32_t seed) {
  return 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(seed) + 1);
}

float Kit::Rnd() {
  machine_.rng += 0x9E3779B97F4A7C15ull;
  // 24 bits fill a float's mantissa exactly, so the result stays below 1.
  return static_cast<float>(Mix64(machine_.rng) >> 40) * (1.0f / 16777216.0f);
}

void Kit::RandomizeFromClock() {
  // Mixed into the state rather than replacing it: seeding twice within one
  // clock tick still gives fresh draws, and a run stays repeatable.
  const float time = ClockTime();
  uint32_t bits = 0;
  std::memcpy(&bits, &time, sizeof bits);  // std::bit_cast, which the browser build's library lacks
  const uint64_t clock = bits;
  machine_.rng = Mix64(machine_.rng ^ (clock * 0xD6E8FEB86659FD93ull));
}

}  // namespace kit
