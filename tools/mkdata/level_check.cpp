/*
 * Judges a grid by a flood fill from its bottom row, moving up, down, left and right. Breakable
 * bricks don't stop the fill, because the ball can clear them on its way; only 7 does.
 * SealedBricks lists the breakable bricks the fill missed, and CheckPlayable combines that list
 * with the hit count.
 */
#include "tools/mkdata/level_check.h"

#include <array>

namespace mkdata {

using level_file::CellIndex;
using level_file::kColumns;
using level_file::kRows;

namespace {

bool Breakable(int value) { return value >= 1 && value <= 6; }

// The cells a ball coming up from below the grid can get to.
std::array<std::array<bool, kColumns + 1>, kRows + 1> OpenCells(const level_file::Field& field) {
  std::array<std::array<bool, kColumns + 1>, kRows + 1> open{};
  // A cell is marked open before it is queued, so it enters at most once and 12 * 16 = 192 places
  // are enough.
  std::array<std::pair<int, int>, kColumns * kRows> queue{};
  size_t head = 0, tail = 0;
  auto visit = [&](int c, int r) {
    // The bounds come first so that open is never read outside its array.
    if (c < 1 || c > kColumns || r < 1 || r > kRows || open[r][c]) return;
    if (field[CellIndex(c, r)] == 7) return;
    open[r][c] = true;
    queue[tail++] = {c, r};
  };
  for (int c = 1; c <= kColumns; ++c) visit(c, kRows);
  while (head < tail) {
    auto [c, r] = queue[head++];
    visit(c - 1, r);
    visit(c + 1, r);
    visit(c, r - 1);
    visit(c, r + 1);
  }
  return open;
}

}  // namespace

std::vector<Cell> SealedBricks(const level_file::Field& field) {
  const auto open = OpenCells(field);
  std::vector<Cell> sealed;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const int v = field[CellIndex(c, r)];
      if (Breakable(v) && !open[r][c]) sealed.push_back({c, r, v});
    }
  return sealed;
}

std::vector<Cell> CellsOutOfRange(const level_file::Field& field) {
  std::vector<Cell> cells;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const int v = field[CellIndex(c, r)];
      if (v < 0 || v > 7) cells.push_back({c, r, v});
    }
  return cells;
}

// Greys and values outside 1..6 add nothing: cells 3, 3 and 7 need 6 hits.
int HitsNeeded(const level_file::Field& field) {
  int hits = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const int v = field[CellIndex(c, r)];
      if (Breakable(v)) hits += v;
    }
  return hits;
}

std::optional<std::string> CheckPlayable(const level_file::Field& field) {
  const std::vector<Cell> sealed = SealedBricks(field);
  if (!sealed.empty())
    return "the brick at column " + std::to_string(sealed[0].column) + ", row " +
           std::to_string(sealed[0].row) + " is walled in by 7s and can never be hit";
  // Reached by an empty grid or one of 7s alone, where no brick is sealed but none can be broken
  // either.
  if (HitsNeeded(field) == 0) return std::string("the level has no breakable brick");
  return std::nullopt;
}

}  // namespace mkdata
