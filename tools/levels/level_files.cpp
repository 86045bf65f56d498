#include "tools/levels/level_files.h"

#include <filesystem>

#include "platform/files/posix_files.h"
#include "platform/kit/kit.h"
#include "tools/mkdata/level_check.h"

namespace levels {
namespace {

// The file door's folders with no folder of their own: paths as given.
const kit::GameFolders kAsGiven{.root = "", .user = ""};

}  // namespace

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  const int result = kit::ReadGameFile(kAsGiven, path, bytes);
  if (result == 0) return bytes;
  // The door says only that the file could not be opened or read; which of
  // these it was is the clearest message.
  std::error_code error;
  if (!std::filesystem::exists(path, error)) throw ToolError(kBadInput, path + ": File not found");
  if (std::filesystem::is_directory(path, error))
    throw ToolError(kBadInput, path + ": is a folder, not a file");
  throw ToolError(kBadInput, path + ": " + kit::KitErrorText(result));
}

LevelFile ReadLevelFile(const std::string& path) {
  LevelFile level{path, ReadBytes(path)};
  if (!level_file::Decode(level.bytes, level.field))
    throw ToolError(
        kBadInput,
        path +
            ": Input past end of file: a level file begins with a 7-byte header, this file has " +
            std::to_string(level.bytes.size()) + " bytes");
  return level;
}

void RequireBricks(const LevelFile& level) {
  const std::vector<mkdata::Cell> cells = mkdata::CellsOutOfRange(level.field);
  if (cells.empty()) return;
  const mkdata::Cell& cell = cells.front();
  throw ToolError(kBadInput, level.path + ": column " + std::to_string(cell.column) + ", row " +
                                 std::to_string(cell.row) + " holds " + std::to_string(cell.value) +
                                 ", not a brick 0..7 (check lists every such cell)");
}

void WriteLevelFile(const std::string& path, const level_file::Field& field) {
  if (!kit::WriteGameFileAtomic(kAsGiven, path, level_file::Encode(field)))
    throw ToolError(kFailed, path + ": cannot be written");
}

}  // namespace levels
