// The game's files on this machine's file system: DOS-style relative paths
// below the game folder, whole-file reads, and saves that never leave a
// half-written file in place. The hosts' default file door.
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

#include "platform/files/game_folders.h"

namespace kit {

// path below folder, '\\' turned into '/'.
std::string NativePath(const std::string& folder, std::string_view path);

// 0, kErrOpenFile when missing, kErrReadFile when there but unreadable (a
// folder, say). A level of the set comes first, then the player's file, then
// the game folder's; one there that cannot be read is reported, not passed
// over for the next.
int ReadGameFile(const GameFolders& folders, std::string_view path, std::vector<uint8_t>& bytes);
// Writes to a temporary file beside the target, syncs it and renames it into
// place; the player's folders above it are made where missing. False (old
// file untouched, no temporary left) on any failure.
bool WriteGameFileAtomic(const GameFolders& folders, std::string_view path,
                         std::span<const uint8_t> bytes);
// The same for a file of the player's outside the game's folders (the
// settings file), its folders made where missing.
bool WriteUserFileAtomic(const std::string& path, std::span<const uint8_t> bytes);
// A regular file ROUTINES/name in the game folder.
bool GameProgramExists(const GameFolders& folders, std::string_view name);
// In full: where a save goes, or where the file is read from; for a file in
// neither folder, both places.
std::string GameFilePlace(const GameFolders& folders, std::string_view path, bool saving);

}  // namespace kit
