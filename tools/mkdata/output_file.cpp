/*
 * Saves bytes to a path, making its parent folders first; if they cannot be made, the open fails
 * and the result is false.
 */
#include "tools/mkdata/output_file.h"

#include <filesystem>
#include <fstream>

namespace mkdata {

bool WriteOutput(const std::string& path, std::span<const uint8_t> bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  fs::path temp = target;
  temp += ".tmp";
  {
    // The inner scope ends before the rename, so the stream is closed by then.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace mkdata
