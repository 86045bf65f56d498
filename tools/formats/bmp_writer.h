// BMP writer: 8-bit uncompressed (BI_RGB) with a 256-entry palette.
// The palette is given as 6-bit components (0..63, as the kit keeps them) and
// stored as 8-bit BGRx, each widened as (v << 2) | (v >> 4), so reading back
// with v >> 2 gives the same values. Rows are bottom-up by default (positive
// height), top-down (negative height) on request; each padded to 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace formats {

// pixels: width * height palette indices, row-major, top row first.
std::vector<uint8_t> EncodeBmp(const uint8_t* pixels, int width, int height,
                               const kit::Palette& palette, bool topDown = false);

}  // namespace formats
