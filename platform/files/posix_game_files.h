// The game's files on this machine's file system: DOS-style relative paths
// below the game folder, whole-file reads, and saves that never leave a
// half-written file in place.
//
// An installed game folder is read-only and shared; the player's folder lies
// over it: a file there takes the place of the game folder's, and every save
// goes there.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/game_files.h"
#include "platform/files/game_folders.h"

namespace kit {

// path below folder, '\\' turned into '/'.
std::string NativePath(const std::string& folder, std::string_view path);

// A file of the player's outside the game's folders (the settings file),
// saved as a game's file is, its folders made where missing; false with why.
bool WriteUserFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& reason);

class PosixGameFiles : public GameFiles {
 public:
  explicit PosixGameFiles(GameFolders folders = {}) : folders_(std::move(folders)) {}
  // One game folder, no player's folder over it and none to recover into.
  explicit PosixGameFiles(std::string root)
      : PosixGameFiles(GameFolders{std::move(root), "", "", {}}) {}

  // 0, kErrOpenFile when missing, kErrReadFile when there but unreadable (a
  // folder, say). A level of the set comes first, then the player's file,
  // then the game folder's; one there that cannot be read is reported, not
  // passed over for the next.
  int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) override;
  // Writes to a temporary file beside the target, syncs it and renames it
  // into place; the player's folders above it are made where missing. On
  // any failure the old file is untouched and no temporary is left. A save
  // killed before its rename leaves its temporary file: the next save of
  // the same file removes it.
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                       std::string& reason) override;
  // NAME.recovered (or NAME.recovered.2, ...) in the first recovery folder
  // that takes it, made for the player alone where missing.
  std::string WriteRecoveryFile(std::string_view path, std::span<const uint8_t> bytes,
                                std::string& reason) override;
  // A regular file ROUTINES/name in the game folder.
  bool ProgramExists(std::string_view name) override;
  // For a file in neither folder, both places.
  std::string FilePlace(std::string_view path, bool saving) override;

 private:
  GameFolders folders_;
};

}  // namespace kit
