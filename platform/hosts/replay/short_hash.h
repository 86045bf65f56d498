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

uint32_t ScreenChecksum(const ShownScreen& shown);

}  // namespace kit
