/*
 * Replaces a file's contents with a finished buffer and reports whether that worked.
 */
#include "tools/formats/byte_sink.h"

#include <fstream>

namespace formats {

bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a late write error shows in the result.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace formats
