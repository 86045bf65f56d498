// Where the brick grid lies on the screen, for the game and the editor alike:
// level_file::kColumns by level_file::kRows cells of one brick image each,
// column 1 and row 1 at the play field's top left corner.
#pragma once

namespace brick_grid {

constexpr int kCellWidth = 16, kCellHeight = 8;  // a brick image's size
constexpr int kLeft = 6, kTop = 6;               // the top left pixel of cell (1, 1)

// Top left pixel of the cell in column 1.. and row 1..
constexpr int CellX(int column) { return kLeft + kCellWidth * (column - 1); }
constexpr int CellY(int row) { return kTop + kCellHeight * (row - 1); }

}  // namespace brick_grid
