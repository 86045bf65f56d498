// Which bricks the ball can reach: from the open field below the grid,
// through any cell that is not 7, never across a corner.
#include "tools/mkdata/level_check.h"

#include <gtest/gtest.h>

#include "tools/mkdata/level_source.h"

namespace {

// The grid's top rows as given, the rest empty.
level_file::Field Grid(std::vector<std::string> top) {
  while (top.size() < 16) top.push_back("000000000000");
  // The grid goes through the same parser as a level's source text, so each row must be 12 digits
  // and there must be 16 rows.
  std::string text;
  for (const std::string& row : top) text += row + "\n";
  return mkdata::ParseLevel(mkdata::ParseSourceText("grid", text));
}

// Joins the cells into one string in the order SealedBricks returns them, so a failed comparison
// prints the whole list.
std::string Sealed(const level_file::Field& field) {
  std::string cells;
  for (const mkdata::Cell& cell : mkdata::SealedBricks(field))
    cells += "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
  return cells;
}

TEST(SealedBricks, ClosedInByGreyBricksAndWallsOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::string sealed;  // (column,row) from the top
  };
  // In the case with only a corner open, the 1 at (2,1) has 7s to its left, right and below; the
  // empty (1,2) touches it only diagonally and does not help. Under the grey row, only the four
  // bricks are listed, not the empty cells that are cut off with them.
  const Case cases[] = {
      {"grey on all four sides",
       {"000000000000", "070000000000", "717000000000", "070000000000"},
       "(2,3)"},
      {"the walls close a corner", {"170000000000", "700000000000"}, "(1,1)"},
      {"the top wall above, grey to each side, open below", {"000071700000"}, ""},
      {"behind bricks that break first", {"654321654326", "111111111111", "222222222222"}, ""},
      {"only a corner open below", {"717000000000", "071000000000"}, "(2,1)"},
      {"a winding way in", {"000000000000", "777777777707", "000000001000", "070777777777"}, ""},
      {"a grey row across the whole grid",
       {"123400000000", "777777777777"},
       "(1,1)(2,1)(3,1)(4,1)"},
      {"a grey room with its door open", {"077700000000", "071700000000", "070700000000"}, ""},
      {"the same room with its door shut",
       {"077700000000", "071700000000", "077700000000"},
       "(3,2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sealed(Grid(c.rows)), c.sealed);
  }
}

TEST(SealedBricks, HitsCountTheBreakableBricksAlone) {
  // Each brick needs as many hits as its number: 1 + 2 + 3 + 4 + 5 + 6 = 21, and the 7 adds
  // nothing.
  level_file::Field field = Grid({"123456700000"});
  EXPECT_EQ(mkdata::HitsNeeded(field), 21);
  // These values are put straight into the field, as a source text can hold only the digits 0..7.
  // Counting the 9 would raise the sum to 30.
  field[level_file::CellIndex(12, 1)] = 9;
  field[level_file::CellIndex(11, 16)] = -2;
  EXPECT_EQ(mkdata::HitsNeeded(field), 21) << "the game reads other values as empty";
  const std::vector<mkdata::Cell> odd = mkdata::CellsOutOfRange(field);
  ASSERT_EQ(odd.size(), 2u);
  EXPECT_EQ(odd[0].column, 12);
  EXPECT_EQ(odd[0].value, 9);
  EXPECT_EQ(odd[1].row, 16);
  EXPECT_EQ(odd[1].value, -2);
}

}  // namespace
