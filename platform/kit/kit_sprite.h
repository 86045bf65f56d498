// Reading a Sprite out of a word array at a byte offset, never past its end.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kit {

static_assert(std::endian::native == std::endian::little,
              "sprite word arrays are read as little-endian bytes");

struct SpriteView {
  int width = 0;
  int height = 0;
  const uint8_t* pixels = nullptr;  // width * height bytes, row-major
  bool Empty() const { return width <= 0 || height <= 0; }
  uint8_t At(int x, int y) const { return pixels[y * width + x]; }
};

// A header that claims more pixels than the array holds is cut to the whole
// rows that are there, so no operation reads past the array.
inline SpriteView ViewSprite(std::span<const uint16_t> array, int offset) {
  SpriteView v;
  const size_t bytes = array.size() * 2;
  if (offset < 0 || static_cast<size_t>(offset) + 4 > bytes) return v;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(array.data()) + offset;
  const int width = (base[0] | (base[1] << 8)) >> 3;
  int height = base[2] | (base[3] << 8);
  if (width == 0 || height == 0) return v;
  const size_t available = bytes - static_cast<size_t>(offset) - 4;
  if (static_cast<size_t>(width) * static_cast<size_t>(height) > available)
    height = static_cast<int>(available / static_cast<size_t>(width));
  if (height == 0) return v;
  v.width = width;
  v.height = height;
  v.pixels = base + 4;
  return v;
}

}  // namespace kit
