/*
 * Works out where a picture goes in a window, draws a text screen as pixels, and scales palette
 * indices into 32-bit colours. LetterboxRect and WholeScaleRect give the kind of rectangle Draw
 * fills. Draw calls Rebuild when a size differs from the last one mapped, then widens each source
 * row into its first target row and copies that down. What lies outside the rectangle stays
 * untouched.
 */
#include "platform/host/screen_scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/formats/font_reader.h"

namespace kit {

namespace {

// One source row through the colours into a target row, each pixel n wide.
// A fixed n lets the compiler write each run as a few wide stores.
template <int n>
void WidenRow(const uint8_t* in, int width, const std::array<uint32_t, 256>& colours,
              uint32_t* out) {
  for (int x = 0; x < width; ++x, out += n) {
    const uint32_t colour = colours[in[x]];
    for (int i = 0; i < n; ++i) out[i] = colour;
  }
}

// The same for runs of any lengths (a scale that is no whole number).
void WidenRow(const uint8_t* in, int width, const std::array<uint32_t, 256>& colours,
              const int* runs, uint32_t* out) {
  for (int x = 0; x < width; ++x) {
    const uint32_t colour = colours[in[x]];
    for (int n = runs[x]; n > 0; --n) *out++ = colour;
  }
}

}  // namespace

ScreenRect LetterboxRect(int width, int height) {
  ScreenRect r;
  if (width <= 0 || height <= 0) return r;
  // Cross-multiplied in 64 bits, so no fraction is lost and no product overflows. A 1920x1080
  // window gives 5760 > 4320: the height limits, and the picture is 1440 wide at x 240.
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

ScreenRect WholeScaleRect(int width, int height, int sourceWidth, int sourceHeight) {
  if (sourceWidth <= 0 || sourceHeight <= 0) return LetterboxRect(width, height);
  const int tallest = height / sourceHeight;
  // From the widest scale down, until a height fits too. For 320x200 in 1920x1080, tallest is 5: 6
  // across wants 7 or 8 down, 5 wants 6, and 4 wants 5 or 4. So it is 4 by 5, 1280x1000.
  for (int across = width / sourceWidth; across >= 1; --across) {
    // 6/5 of across, in fifths: the whole numbers below and above it.
    const int below = across * 6 / 5, above = (across * 6 + 4) / 5;
    const bool belowNearer = across * 6 - below * 5 <= above * 5 - across * 6;
    int down = 0;
    // The nearer height is tried first and the first that fits stays; the other serves only when
    // the nearer is too tall.
    for (const int candidate : belowNearer ? std::array{below, above} : std::array{above, below})
      if (down == 0 && candidate >= 1 && candidate <= tallest) down = candidate;
    if (down == 0) continue;
    ScreenRect r;
    r.w = sourceWidth * across;
    r.h = sourceHeight * down;
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    return r;
  }
  return LetterboxRect(width, height);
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
          // Each font row fills two pixel rows: row 3 of a glyph in text row 1 lands on pixel rows
          // 22 and 23.
          const size_t at = static_cast<size_t>(row * 16 + gy * 2) * kTextPixelsWide + col * 8 + gx;
          pixels[at] = 1;
          pixels[at + kTextPixelsWide] = 1;
        }
      }
    }
  }
}

void Scaler::Rebuild(int sourceWidth, int sourceHeight, int w, int h) {
  sourceWidth_ = sourceWidth;
  sourceHeight_ = sourceHeight;
  w_ = w;
  h_ = h;
  // Target pixel x shows source pixel x * sourceWidth / w, and so on for rows.
  xRun_.assign(sourceWidth, 0);
  // Four source columns over six target pixels get runs of 2, 1, 2 and 1. The runs add up to w, so
  // a widened row ends exactly at the rectangle's edge.
  for (int x = 0; x < w; ++x) ++xRun_[static_cast<int64_t>(x) * sourceWidth / w];
  yFirst_.assign(sourceHeight + 1, h);
  // Going upwards from the bottom leaves the smallest y in each entry. The pass after it gives a
  // source row without a target row the start of the next one, which makes it empty: four rows
  // into two give 0, 1, 1, 2, 2, and Draw skips rows 1 and 3.
  for (int y = h - 1; y >= 0; --y) yFirst_[static_cast<int64_t>(y) * sourceHeight / h] = y;
  for (int row = sourceHeight - 1; row >= 0; --row)
    yFirst_[row] = std::min(yFirst_[row], yFirst_[row + 1]);
}

int Scaler::Draw(const uint8_t* source, int sourceWidth, int sourceHeight,
                 const std::array<uint32_t, 256>& colours, uint32_t* target, int pitch,
                 const ScreenRect& rect, const bool* rows, std::span<ScreenRect> bands) {
  if (rect.w <= 0 || rect.h <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return 0;
  if (sourceWidth != sourceWidth_ || sourceHeight != sourceHeight_ || rect.w != w_ ||
      rect.h != h_)
    Rebuild(sourceWidth, sourceHeight, rect.w, rect.h);
  const size_t rowBytes = static_cast<size_t>(w_) * sizeof(uint32_t);
  int bandCount = 0;
  for (int row = 0; row < sourceHeight; ++row) {
    const int first = yFirst_[row], end = yFirst_[row + 1];
    if (first == end || (rows != nullptr && !rows[row])) continue;
    uint32_t* wide = target + static_cast<size_t>(rect.y + first) * pitch + rect.x;
    const uint8_t* in = source + static_cast<size_t>(row) * sourceWidth;
    // Whole scales from 1 to 6 take the fixed widths; larger or uneven ones go by xRun_.
    switch (w_ % sourceWidth == 0 ? w_ / sourceWidth : 0) {
      case 1: WidenRow<1>(in, sourceWidth, colours, wide); break;
      case 2: WidenRow<2>(in, sourceWidth, colours, wide); break;
      case 3: WidenRow<3>(in, sourceWidth, colours, wide); break;
      case 4: WidenRow<4>(in, sourceWidth, colours, wide); break;
      case 5: WidenRow<5>(in, sourceWidth, colours, wide); break;
      case 6: WidenRow<6>(in, sourceWidth, colours, wide); break;
      default: WidenRow(in, sourceWidth, colours, xRun_.data(), wide); break;
    }
    for (int y = first + 1; y < end; ++y)
      std::memcpy(target + static_cast<size_t>(rect.y + y) * pitch + rect.x, wide, rowBytes);

    // Rows that follow on from the last band lengthen it.
    if (bandCount > 0 && bands[bandCount - 1].y + bands[bandCount - 1].h == rect.y + first) {
      bands[bandCount - 1].h += end - first;
    } else if (bandCount < static_cast<int>(bands.size())) {
      bands[bandCount++] = ScreenRect{rect.x, rect.y + first, w_, end - first};
    } else if (bandCount > 0) {
      // Out of slots, the last band stretches over the unwritten rows between as well: with one
      // slot, rows 0-1 and 10-11 become one band 12 high. With no slots at all, the count stays 0.
      ScreenRect& last = bands[bandCount - 1];
      last.h = rect.y + end - last.y;
    }
  }
  return bandCount;
}

}  // namespace kit
