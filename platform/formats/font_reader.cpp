#include "platform/formats/font_reader.h"

#include <algorithm>

#include "platform/types.h"

namespace kit {

int ParseFont(std::span<const uint8_t> bytes, FontData& font) {
  if (bytes.size() < font.size()) return kErrReadFile;
  std::copy_n(bytes.begin(), font.size(), font.begin());
  return 0;
}

}  // namespace kit
