// Palette entries as the 6-bit DAC keeps them: only the low 6 bits of each
// component survive a write.
#include "platform/kit/kit.h"

namespace kit {

void Kit::SetPaletteEntry(int index, int r, int g, int b) {
  if (index < 0 || index > 255) return;
  draw_.palette[index * 3] = static_cast<uint8_t>(r & 63);
  draw_.palette[index * 3 + 1] = static_cast<uint8_t>(g & 63);
  draw_.palette[index * 3 + 2] = static_cast<uint8_t>(b & 63);
}

void Kit::GetPaletteEntry(int index, int& r, int& g, int& b) const {
  if (index < 0 || index > 255) {
    r = g = b = 0;
    return;
  }
  r = draw_.palette[index * 3];
  g = draw_.palette[index * 3 + 1];
  b = draw_.palette[index * 3 + 2];
}

void Kit::SetPalette(const Palette& palette) {
  for (size_t i = 0; i < palette.size(); ++i) draw_.palette[i] = palette[i] & 63;
}

void Kit::GetPalette(Palette& palette) const { palette = draw_.palette; }

}  // namespace kit
