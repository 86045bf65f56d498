// The game's files kept in memory, by the paths the programs use: for a run
// with no game folder on disk (the fuzz targets, tests), and for the saves a
// replay keeps to itself. Writes never fail; a program exists when its file
// ROUTINES\NAME is there.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/game_files.h"

namespace kit {

class MemoryGameFiles : public GameFiles {
 public:
  void Put(std::string_view path, std::span<const uint8_t> bytes);
  void Remove(std::string_view path);
  // Null when the file is not there.
  const std::vector<uint8_t>* Find(std::string_view path) const;

  int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) override;
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                       std::string& reason) override;
  // As PATH.recovered, beside the file.
  std::string WriteRecoveryFile(std::string_view path, std::span<const uint8_t> bytes,
                                std::string& reason) override;
  bool ProgramExists(std::string_view name) override;
  // "stored PATH".
  std::string FilePlace(std::string_view path, bool saving) override;

 private:
  std::map<std::string, std::vector<uint8_t>, std::less<>> files_;
};

}  // namespace kit
