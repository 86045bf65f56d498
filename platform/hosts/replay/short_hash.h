// Short hashes a demo keeps of the files a run read and of the screens it
// showed: enough to notice another file or another picture, not a secret.
#pragma once

#include <cstdint>
#include <span>

#include "platform/types.h"

namespace kit {

uint32_t ShortHash(std::span<const uint8_t> bytes);

// What the kit last handed the host to show: the screen through its palette,
// the text screen, or nothing yet (all null).
struct ShownScreen {
  const Layer* screen = nullptr;
  const Palette* palette = nullptr;
  const TextScreen* text = nullptr;
};

// The checksum of a demo's checks, as its version computes it: 2 reads the
// screen and palette in 64-bit words over four lanes (a second of play costs
// a few microseconds), 1 byte by byte, as the first demos were written.
uint32_t ScreenChecksum(const ShownScreen& shown, int demoVersion);

}  // namespace kit
