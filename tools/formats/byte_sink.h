// Little-endian byte appending shared by the format writers, and writing a
// finished buffer to disk.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace formats {

inline void PutU8(std::vector<uint8_t>& out, int v) { out.push_back(static_cast<uint8_t>(v)); }
inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
// Overwrites a 32-bit field written earlier (sizes known only at the end).
inline void PatchU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PatchU16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Writes bytes to path; false on any failure.
bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace formats
