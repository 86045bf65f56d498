/*
 * Checks an 8-bit palette BMP field by field and copies it into an image with the top row first.
 * The headers, the palette and the pixel rows are all checked against the real length of the bytes
 * before the first write to image, so a refused file leaves it as it was. The copying that follows
 * needs no bounds checks of its own.
 */
#include "platform/formats/bmp_reader.h"

#include <algorithm>

namespace kit {
namespace {

// Reads the low byte first; the caller must already know that at + 1 lies inside b.
uint32_t U16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(std::span<const uint8_t> b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Far beyond any picture of the game; keeps every size computation small.
constexpr int64_t kMaxSide = 16384;

}  // namespace

int ParseBmp(std::span<const uint8_t> bytes, BmpImage& image) {
  constexpr size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M') return kErrBadFormat;
  const uint64_t pixelOffset = U32(bytes, 10);
  const uint64_t infoSize = U32(bytes, 14);
  if (infoSize < 40 || kFileHeader + infoSize > bytes.size()) return kErrBadFormat;
  const int64_t width = static_cast<int32_t>(U32(bytes, 18));
  // Widening to 64 bits lets even the lowest 32-bit height be negated below without overflow.
  const int64_t rawHeight = static_cast<int32_t>(U32(bytes, 22));
  const uint32_t planes = U16(bytes, 26);
  const uint32_t bits = U16(bytes, 28);
  const uint32_t compression = U32(bytes, 30);
  uint64_t colours = U32(bytes, 46);
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return kErrBadFormat;
  if (planes != 1 || bits != 8 || compression != 0) return kErrBadFormat;
  if (colours == 0) colours = 256;
  if (colours > 256) return kErrBadFormat;

  const uint64_t paletteAt = kFileHeader + infoSize;
  if (paletteAt + colours * 4 > bytes.size()) return kErrBadFormat;
  // Rows are padded to a multiple of four bytes: a width of 5 gives (5 + 3) & ~3 = 8.
  const uint64_t stride = (static_cast<uint64_t>(width) + 3) & ~uint64_t{3};
  if (pixelOffset + stride * height > bytes.size()) return kErrBadFormat;

  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.palette.fill(0);
  for (uint64_t i = 0; i < colours; ++i) {
    const size_t at = paletteAt + i * 4;  // blue, green, red, unused
    image.palette[i * 3] = bytes[at + 2] >> 2;
    image.palette[i * 3 + 1] = bytes[at + 1] >> 2;
    image.palette[i * 3 + 2] = bytes[at] >> 2;
  }
  image.pixels.resize(static_cast<size_t>(width * height));
  for (int64_t row = 0; row < height; ++row) {
    // In a bottom-up file of height 3, row 0 goes to y = 2 and row 2 to y = 0.
    const int64_t y = topDown ? row : height - 1 - row;
    const uint8_t* source = bytes.data() + pixelOffset + row * stride;
    std::copy(source, source + width, image.pixels.begin() + y * width);
  }
  return 0;
}

}  // namespace kit
