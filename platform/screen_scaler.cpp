/*
 * Fits the kit's pictures into a larger pixel target. LetterboxRect finds the centred 4:3 area,
 * RenderTextScreen turns characters into a picture of 0s and 1s, and Scaler::Draw stretches
 * indexed pixels into a rectangle by nearest neighbour. Draw keeps its coordinate maps between
 * calls and rebuilds them only when a size changes.
 */
#include "platform/screen_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/draw_state.h"

namespace kit {

ScreenRect LetterboxRect(int width, int height) {
  ScreenRect r;
  if (width <= 0 || height <= 0) return r;
  // Too wide for 4:3, so the height decides: 1920x1080 gives 5760 > 4320, hence 1440x1080 with x =
  // 240. The products are 64-bit so that large sizes cannot overflow.
  if (static_cast<int64_t>(width) * 3 > static_cast<int64_t>(height) * 4) {
    r.h = height;
    r.w = static_cast<int>(static_cast<int64_t>(height) * 4 / 3);
  } else {
    r.w = width;
    r.h = static_cast<int>(static_cast<int64_t>(width) * 3 / 4);
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

void RenderTextScreen(const TextScreen& text, std::vector<uint8_t>& pixels) {
  pixels.assign(static_cast<size_t>(kTextPixelsWide) * kTextPixelsHigh, 0);
  const FontData& font = BuiltinFont();
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const auto glyph = static_cast<unsigned char>(text[row][col]);
      if (glyph == 0 || glyph == ' ') continue;
      for (int gy = 0; gy < 8; ++gy) {
        const uint8_t bits = font[glyph * 8 + gy];
        for (int gx = 0; gx < 8; ++gx) {
          if (!(bits & (0x80 >> gx))) continue;
          // Each glyph row is drawn on two lines, which makes an 8x8 glyph 8 wide and 16 high.
          const size_t at = static_cast<size_t>(row * 16 + gy * 2) * kTextPixelsWide + col * 8 + gx;
          pixels[at] = 1;
          pixels[at + kTextPixelsWide] = 1;
        }
      }
    }
  }
}

void Scaler::Draw(const uint8_t* source, int sourceWidth, int sourceHeight,
                  const std::array<uint32_t, 256>& colours, uint32_t* target, int pitch,
                  const ScreenRect& rect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  if (sourceWidth != sourceWidth_ || sourceHeight != sourceHeight_ || rect.w != w_ ||
      rect.h != h_) {
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    w_ = rect.w;
    h_ = rect.h;
    xMap_.resize(w_);
    yMap_.resize(h_);
    // Rounding down keeps each entry below the source size: from 320 to 960, x = 0..2 read column
    // 0 and x = 959 reads 319.
    for (int x = 0; x < w_; ++x) xMap_[x] = static_cast<int>(static_cast<int64_t>(x) * sourceWidth / w_);
    for (int y = 0; y < h_; ++y) yMap_[y] = static_cast<int>(static_cast<int64_t>(y) * sourceHeight / h_);
  }
  const uint32_t* previous = nullptr;
  // No map entry is negative, so the first row is always converted before anything is copied from
  // previous.
  int previousRow = -1;
  for (int y = 0; y < h_; ++y) {
    // The pitch counts 32-bit pixels, not bytes, because target is a uint32_t pointer.
    uint32_t* out = target + static_cast<size_t>(rect.y + y) * pitch + rect.x;
    if (yMap_[y] == previousRow) {
      // Rows repeated by the scale are copies of the one above.
      std::memcpy(out, previous, static_cast<size_t>(w_) * sizeof(uint32_t));
      continue;
    }
    const uint8_t* in = source + static_cast<size_t>(yMap_[y]) * sourceWidth;
    for (int x = 0; x < w_; ++x) out[x] = colours[in[xMap_[x]]];
    previous = out;
    previousRow = yMap_[y];
  }
}

}  // namespace kit
