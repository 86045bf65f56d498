#include "platform/host/brick_colours.h"

#include "platform/host/screen_scaler.h"

namespace kit {

namespace {

constexpr int kFirstEntry = 1;
constexpr int kShades = 5;
constexpr int kRamps = 6;
// Which components each ramp lights: red, green, blue, yellow, cyan, magenta.
constexpr std::array<Rgb, kRamps> kRampHues = {{
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}}};

// The brightness (0 to 63) of entry when it holds its ramp's hue: the
// components the ramp lights all equal, the others dark. -1 otherwise.
int RampLevel(const Palette& palette, int entry, const Rgb& hue) {
  int level = -1;
  for (int c = 0; c < 3; ++c) {
    const int value = palette[entry * 3 + c] & 63;
    if (hue[c] == 0 && value != 0) return -1;
    if (hue[c] == 0) continue;
    if (level >= 0 && value != level) return -1;
    level = value;
  }
  return level;
}

}  // namespace

void ShownColours(const Palette& palette, bool safeBricks, std::array<Rgb, 256>& colours) {
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) colours[i][c] = WidenComponent(palette[i * 3 + c]);
  if (!safeBricks) return;
  std::array<int, kRamps * kShades> levels{};
  for (int i = 0; i < kRamps * kShades; ++i) {
    levels[i] = RampLevel(palette, kFirstEntry + i, kRampHues[i / kShades]);
    if (levels[i] < 0) return;  // not the bricks' palette: shown as it is
  }
  for (int i = 0; i < kRamps * kShades; ++i)
    for (int c = 0; c < 3; ++c)
      colours[kFirstEntry + i][c] =
          static_cast<uint8_t>((kSafeBrickColours[i / kShades][c] * levels[i] + 31) / 63);
}

}  // namespace kit
