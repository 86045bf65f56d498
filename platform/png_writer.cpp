/*
 * Writes a picture of palette indices as an 8-bit RGB PNG, expanding one row at a time so that
 * only a single converted row is held.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace kit {

bool WritePngIndexed(const std::string& path, const uint8_t* pixels, int width, int height,
                     const Palette& palette) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a write that fails further down also
  // ends in this branch.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int c = pixels[y * width + x];
      for (int k = 0; k < 3; ++k) {
        const int v = palette[c * 3 + k] & 63;
        // The top two bits fill the gap the shift leaves, so 63 becomes 252 | 3 = 255 and 32
        // becomes 130.
        row[x * 3 + k] = static_cast<uint8_t>((v << 2) | (v >> 4));
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  return std::fclose(file) == 0;
}

bool WritePng(const std::string& path, const Layer& pixels, const Palette& palette) {
  return WritePngIndexed(path, pixels.data(), kScreenWidth, kScreenHeight, palette);
}

}  // namespace kit
