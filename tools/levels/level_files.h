// The files voltrane-levels reads and writes, through the game's own file
// door (platform/files/posix_files.h) and level format (common/level_file.h), so a
// file is read as the game reads it. Paths are taken as given.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/level_file.h"

namespace levels {

// Ends the command: the message (naming the file and what is wrong) and the
// exit status, 2 for bad usage or input, 1 for a failed write.
struct ToolError : std::runtime_error {
  ToolError(int status, const std::string& message) : std::runtime_error(message), status(status) {}
  int status;
};

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

struct LevelFile {
  std::string path;
  std::vector<uint8_t> bytes;
  level_file::Field field{};  // as the game reads it, before it empties cells outside 0..7
};

// The file's bytes; a missing or unreadable file is a ToolError.
std::vector<uint8_t> ReadBytes(const std::string& path);
// A level file; one too short for its header is a ToolError.
LevelFile ReadLevelFile(const std::string& path);
// A ToolError naming the first grid cell outside 0..7: only the checker
// takes such a level, the other commands would have to guess.
void RequireBricks(const LevelFile& level);

// All of it or nothing, as the editor saves; a failure is a ToolError.
void WriteLevelFile(const std::string& path, const level_file::Field& field);

}  // namespace levels
