#include "platform/formats/font_reader.h"

#include <algorithm>

namespace kit {

void ParseFont(std::span<const uint8_t> bytes, FontData& font) {
  const size_t held = std::min(bytes.size(), font.size());
  // An empty file's bytes may lie at no address: nothing is copied from it.
  if (held != 0) std::copy_n(bytes.begin(), held, font.begin());
}

}  // namespace kit
