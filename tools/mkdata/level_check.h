// Whether a level can be finished. The ball breaks bricks 1..6 and bounces
// off 7s and the walls around the grid's top, left and right; the field below
// the grid is open. A brick can be reached when a path of cells that are not
// 7 (up, down, left and right) leads to it from below row 16: bricks on the
// way are broken first. Corners do not count: the ball is 5 pixels across
// without its corner pixels, so it never slips between two 7s that meet at a
// corner, nor touches a brick across one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/level_file.h"

namespace mkdata {

struct Cell {
  int column = 0, row = 0;
  int value = 0;
};

// The bricks 1..6 that can never be reached, row by row from the top.
std::vector<Cell> SealedBricks(const level_file::Field& field);

// The grid's cells whose value is not 0..7 (the game reads them as empty).
std::vector<Cell> CellsOutOfRange(const level_file::Field& field);

// The hits that clear the level: the sum of its values 1..6.
int HitsNeeded(const level_file::Field& field);

// Empty when the level can be finished, else why not (naming the first
// sealed brick); a level without a breakable brick cannot.
std::optional<std::string> CheckPlayable(const level_file::Field& field);

}  // namespace mkdata
