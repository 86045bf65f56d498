// What must always hold while the programs run, checked on every look.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/level_file.h"
#include "tools/soak/look.h"

namespace soak {

// The 192 cells of the grid, column by column within a row, rows top to bottom.
using Grid = std::array<int, level_file::kColumns * level_file::kRows>;

// Where a launched ball was last seen, and since which frame it has stood there.
struct BallSeen {
  bool launched = false;  // at the last look
  double x = 0, y = 0;
  long sinceFrame = 0;
};

// Frames a launched ball may stand still (at 140 a second, about 14 s).
constexpr long kStillFrames = 2000;

struct Checks {
  std::array<Grid, 21> levels{};  // the game folder's levels 1..20, as the game reads them
  std::string program;            // the program being looked at
  bool firstLook = true;          // of this program
  long score = 0, lives = 0;      // of the game at the last look
  std::array<BallSeen, 6> balls{};  // the single ball, then multiball slots 1..5
};

// Reads DATA/LEVELS/vol1.dat .. vol20.dat of the game folder.
bool LoadLevels(Checks& checks, const std::filesystem::path& gameDir, std::string& error);
Grid GridOf(const level_file::Field& field);
// "column C row R" of the grid's cell i.
std::string CellName(size_t i);

// A program of the chain starts: what was remembered of the last one goes.
void BeginProgram(Checks& checks, std::string_view program);

// The broken rules of this look of checks.program, taken after `frame`
// frame ticks of the program; empty when all hold.
std::vector<std::string> CheckLook(Checks& checks, const Look& look, long frame);

// The editor's grid from its "row1" .. "row16" lines; false when one is missing.
bool EditorGrid(const Look& look, Grid& grid);

}  // namespace soak
