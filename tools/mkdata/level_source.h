// Levels from text: 16 lines of 12 digits 0..7, row 1 first, column 1 leftmost.
// A level must be playable: at least one breakable brick, and every brick of
// value 1..6 reachable from the open field below the grid through cells that
// are not 7 (moving up, down, left and right).
#pragma once

#include <optional>
#include <string>

#include "common/level_file.h"
#include "tools/mkdata/source_text.h"

namespace mkdata {

level_file::Field BuildLevel(const SourceText& source);

// Empty when the level is playable, else why not (naming the first sealed brick).
std::optional<std::string> CheckPlayable(const level_file::Field& field);

}  // namespace mkdata
