/*
 * Writes pictures through libpng by way of WriteRows, which asks a callback for one row at a time
 * and so needs a buffer of just one row. The indexed writer looks up RGB values in that callback,
 * while the RGBA writer copies its bytes unchanged. Opening the file empties an older one at the
 * same path before anything is encoded.
 */
#include "platform/formats/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kit {

namespace {

// Writes a PNG of 8-bit channels whose rows row(y, buffer) fills.
template <typename Row>
bool WriteRows(const std::string& path, int width, int height, bool alpha, Row row) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // setjmp runs only once both structures exist. libpng's default error handler jumps back to it,
  // and its nonzero return then takes this branch.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * (alpha ? 4 : 3));
  for (int y = 0; y < height; ++y) {
    row(y, buffer.data());
    png_write_row(png, buffer.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may be written out only here, so a failed close counts as a failed write.
  return std::fclose(file) == 0;
}

}  // namespace

bool WritePngIndexed(const std::string& path, const uint8_t* pixels, int width, int height,
                     const Palette& palette) {
  return WriteRows(path, width, height, false, [&](int y, uint8_t* row) {
    for (int x = 0; x < width; ++x) {
      const int c = pixels[y * width + x];
      for (int k = 0; k < 3; ++k) {
        const int v = palette[c * 3 + k] & 63;
        // Repeating the top two bits at the bottom spans the full range: 63 gives 252 | 3 = 255,
        // and 0 stays 0.
        row[x * 3 + k] = static_cast<uint8_t>((v << 2) | (v >> 4));
      }
    }
  });
}

bool WritePng(const std::string& path, const Layer& pixels, const Palette& palette) {
  return WritePngIndexed(path, pixels.data(), kScreenWidth, kScreenHeight, palette);
}

bool WritePngRgba(const std::string& path, const uint8_t* rgba, int width, int height) {
  const size_t stride = static_cast<size_t>(width) * 4;
  return WriteRows(path, width, height, true, [&](int y, uint8_t* row) {
    std::copy(rgba + y * stride, rgba + (y + 1) * stride, row);
  });
}

}  // namespace kit
