// Levels from text: 16 lines of 12 digits 0..7, row 1 first, column 1 leftmost.
// mkdata makes the game's levels from them, and voltrane-levels reads and
// writes them for level makers.
#pragma once

#include <string>

#include "common/level_file.h"
#include "tools/mkdata/source_text.h"

namespace mkdata {

// The grid alone; a malformed one fails with its line.
level_file::Field ParseLevel(const SourceText& source);

// ParseLevel, and a level that cannot be finished fails too (level_check.h).
level_file::Field BuildLevel(const SourceText& source);

// The text ParseLevel reads back into the field's grid. A cell outside 0..7
// is written '?', which ParseLevel refuses.
std::string LevelText(const level_file::Field& field);

}  // namespace mkdata
