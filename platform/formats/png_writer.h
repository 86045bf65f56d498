// Writes a layer through a palette as a 320x200 RGB PNG, and other pictures.
#pragma once

#include <string>

#include "platform/types.h"

namespace kit {

// 6-bit palette components widened to 8 bits as (v << 2) | (v >> 4).
bool WritePng(const std::string& path, const Layer& pixels, const Palette& palette);
// Any size: width * height indices.
bool WritePngIndexed(const std::string& path, const uint8_t* pixels, int width, int height,
                     const Palette& palette);
// Any size: width * height pixels of red, green, blue and alpha.
bool WritePngRgba(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace kit
