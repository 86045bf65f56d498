// Pictures of levels, drawn with the kit as the game draws its play field:
// the field's green inside its innermost wall line, and the brick images the
// game makes (common/sprites.h) where the game puts them, in its palette.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/level_file.h"

namespace levels {

// The play field with its wall line, (5, 5)-(199, 190) of the game's screen.
constexpr int kPictureWidth = 195, kPictureHeight = 186;
constexpr int kSetSize = 20;

// Every cell 0..7 (RequireBricks). A failed write is a ToolError.
void WriteLevelPicture(const level_file::Field& field, const std::string& output);

// Five levels to a row, each named; a missing one is an empty frame.
void WriteSetSheet(const std::array<std::optional<level_file::Field>, kSetSize>& set,
                   const std::string& output);

}  // namespace levels
