/*
 * Builds a BMP image in memory in one forward pass: both headers, the colour table, then the
 * padded rows. The sizes are computed before the first byte goes out, so no field needs patching
 * afterwards.
 */
#include "tools/formats/bmp_writer.h"

#include "tools/formats/byte_sink.h"

namespace formats {

std::vector<uint8_t> EncodeBmp(const uint8_t* pixels, int width, int height,
                               const kit::Palette& palette, bool topDown) {
  // Rounds the width up to a multiple of 4: 5 gives 8, 320 stays 320.
  const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  const uint32_t pixelOffset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> out;
  out.reserve(pixelOffset + imageSize);
  // File header.
  out.insert(out.end(), {'B', 'M'});
  PutU32(out, pixelOffset + imageSize);
  PutU32(out, 0);
  PutU32(out, pixelOffset);
  // Info header.
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(topDown ? -height : height));
  PutU16(out, 1);  // planes
  PutU16(out, 8);  // bits per pixel
  PutU32(out, 0);  // BI_RGB
  PutU32(out, imageSize);
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, 256);  // colours used
  PutU32(out, 0);
  for (int i = 0; i < 256; ++i) {
    // Components are stored blue first, so k counts down; 63 widens to 252 | 3 = 255.
    for (int k = 2; k >= 0; --k) {
      const int v = palette[i * 3 + k] & 63;
      PutU8(out, (v << 2) | (v >> 4));
    }
    PutU8(out, 0);
  }
  for (int row = 0; row < height; ++row) {
    // The source has its top row first, so a bottom-up file starts with row height - 1.
    const int y = topDown ? row : height - 1 - row;
    const uint8_t* line = pixels + static_cast<size_t>(y) * width;
    out.insert(out.end(), line, line + width);
    for (uint32_t p = width; p < stride; ++p) PutU8(out, 0);
  }
  return out;
}

}  // namespace formats
