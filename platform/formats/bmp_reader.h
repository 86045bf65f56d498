// Reads 8-bit uncompressed BMP files (BI_RGB, bottom-up or top-down rows)
// with their palette, widened back to the kit's 6-bit components (v >> 2).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

namespace kit {

struct BmpImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height, top row first
  Palette palette{};            // entries past the file's colour count are 0
};

// 0, or kErrBadFormat for anything that is not such a file or is cut short.
int ParseBmp(std::span<const uint8_t> bytes, BmpImage& image);

}  // namespace kit
