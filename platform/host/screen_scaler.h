// Putting a palette-indexed picture into a 32-bit window buffer: the 4:3
// letterbox, nearest-neighbour scaling and the palette widened to 8 bits.
// Free of any host's library, so every host with a screen can use it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

namespace kit {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 rectangle centred in a window of width x height.
ScreenRect LetterboxRect(int width, int height);

// The largest picture of a source shown at 4:3 (its pixels 6/5 as high as
// wide) in which every source pixel is a whole number of window pixels: the
// largest whole width scale w that fits, and the height scale that fits
// nearest 6w/5 from the two whole numbers around it; centred. Where not even
// one window pixel a source pixel fits, the 4:3 letterbox.
ScreenRect WholeScaleRect(int width, int height, int sourceWidth, int sourceHeight);

// A 6-bit DAC value as 8 bits: (v << 2) | (v >> 4).
inline uint8_t WidenComponent(uint8_t v) {
  v &= 63;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// The text screen as the VGA showed it: 80x25 cells of 8x16 pixels (the 8x8
// built-in font with its rows doubled), light grey (1) on black (0).
constexpr int kTextPixelsWide = kTextColumns * 8;
constexpr int kTextPixelsHigh = kTextRows * 16;
void RenderTextScreen(const TextScreen& text, std::vector<uint8_t>& pixels);

// Nearest-neighbour scaling. Each source row drawn goes through the colours
// once and is widened once into its first target row; the target rows that
// repeat it are copies of that one. The maps are rebuilt only when the sizes
// change.
class Scaler {
 public:
  // Writes the rectangle of the window buffer (pitch in pixels): all of it,
  // or with rows given only the target rows of the source rows marked there.
  // Returns how many bands (runs of written rows, the rectangle's width) it
  // put into bands; a last band grows to take in what would not fit.
  int Draw(const uint8_t* source, int sourceWidth, int sourceHeight,
           const std::array<uint32_t, 256>& colours, uint32_t* target, int pitch,
           const ScreenRect& rect, const bool* rows = nullptr, std::span<ScreenRect> bands = {});

 private:
  void Rebuild(int sourceWidth, int sourceHeight, int w, int h);

  std::vector<int> xRun_;                 // target pixels per source column
  std::vector<int> yFirst_;               // first target row per source row, and one past
  int sourceWidth_ = 0, sourceHeight_ = 0, w_ = 0, h_ = 0;
};

}  // namespace kit
