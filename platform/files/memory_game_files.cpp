/*
 * Keeps each file as a byte vector in one map keyed by the exact path text, so letter case and the
 * kind of slash count. The file door's reads, saves and program checks go through the same Put and
 * Find that a caller uses directly. A saved file can therefore be read back at once, and a
 * recovery copy is one more entry.
 */
#include "platform/files/memory_game_files.h"

#include "platform/types.h"

namespace kit {

void MemoryGameFiles::Put(std::string_view path, std::span<const uint8_t> bytes) {
  files_[std::string(path)].assign(bytes.begin(), bytes.end());
}

void MemoryGameFiles::Remove(std::string_view path) {
  // Erases by iterator, since looking up by string_view works through std::less<> without building
  // a string.
  if (const auto found = files_.find(path); found != files_.end()) files_.erase(found);
}

// The pointer leads into the map itself: a later Put of the same path changes the bytes behind it,
// and Remove leaves it dangling.
const std::vector<uint8_t>* MemoryGameFiles::Find(std::string_view path) const {
  const auto found = files_.find(path);
  return found != files_.end() ? &found->second : nullptr;
}

int MemoryGameFiles::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) {
  const std::vector<uint8_t>* file = Find(path);
  if (file == nullptr) {
    bytes.clear();
    return kErrOpenFile;
  }
  bytes = *file;
  return 0;
}

bool MemoryGameFiles::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                                      std::string&) {
  Put(path, bytes);
  return true;
}

std::string MemoryGameFiles::WriteRecoveryFile(std::string_view path,
                                               std::span<const uint8_t> bytes, std::string&) {
  const std::string recovered = std::string(path) + ".recovered";
  Put(recovered, bytes);
  return FilePlace(recovered, true);
}

bool MemoryGameFiles::ProgramExists(std::string_view name) {
  return !name.empty() && Find("ROUTINES\\" + std::string(name)) != nullptr;
}

std::string MemoryGameFiles::FilePlace(std::string_view path, bool) {
  return "stored " + std::string(path);
}

}  // namespace kit
