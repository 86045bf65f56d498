#include "common/level_file.h"

#include <algorithm>

namespace level_file {

std::vector<uint8_t> Encode(const Field& field) {
  std::vector<uint8_t> bytes(kFileSize, 0);
  bytes[0] = 0xFD;
  bytes[5] = kDataLength & 0xFF;
  bytes[6] = kDataLength >> 8;
  for (int i = 0; i < kFieldSize; ++i) {
    const auto v = static_cast<uint16_t>(field[i]);
    bytes[7 + 2 * i] = v & 0xFF;
    bytes[8 + 2 * i] = v >> 8;
  }
  return bytes;
}

bool Decode(std::span<const uint8_t> bytes, Field& field) {
  if (bytes.size() < 7) return false;
  const size_t declared = bytes[5] | (bytes[6] << 8);
  const size_t present = std::min(declared, bytes.size() - 7);
  const size_t stored = std::min<size_t>(present, 2 * kFieldSize);
  // Byte by byte into the field: an odd last byte is the low half of its
  // element, whose high half keeps the 0 the caller put there.
  for (size_t i = 0; i < stored; ++i) {
    const unsigned word = static_cast<uint16_t>(field[i / 2]);
    const unsigned byte = bytes[7 + i];
    const unsigned merged = i % 2 == 0 ? (word & 0xFF00u) | byte : (word & 0x00FFu) | byte << 8;
    field[i / 2] = static_cast<int16_t>(static_cast<uint16_t>(merged));
  }
  return true;
}

}  // namespace level_file
