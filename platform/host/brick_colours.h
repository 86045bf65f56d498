// The colours a palette shows as, and the bricks in colours that stay apart
// in colour blindness: a host may show the six brick ramps (palette entries
// 1 to 30, five shades each of red, green, blue, yellow, cyan and magenta, as
// the game and the editor set them) in other hues. Only what the host shows
// changes; the programs' palette, shots and demos stay as they are.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace kit {

using Rgb = std::array<uint8_t, 3>;

// At full shade. Chosen so that every pair of them, the grey unbreakable
// brick and the field's black and green stay apart under protanopia,
// deuteranopia and tritanopia at every shade (tests/host/brick_colours_test):
// orange, light green, blue, yellow, teal and lavender.
inline constexpr std::array<Rgb, 6> kSafeBrickColours = {{
    {216, 124, 41},
    {159, 255, 156},
    {70, 1, 255},
    {253, 214, 12},
    {25, 153, 135},
    {196, 113, 246},
}};

// The 256 colours of palette, its 6-bit values widened to 8 bits. With
// safeBricks, and only while entries 1 to 30 hold the brick ramps (or the
// same faded toward black), each of those entries shows its ramp's safe
// colour at the entry's own brightness.
void ShownColours(const Palette& palette, bool safeBricks, std::array<Rgb, 256>& colours);

}  // namespace kit
