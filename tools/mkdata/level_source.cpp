#include "tools/mkdata/level_source.h"

#include <array>

namespace mkdata {

using level_file::CellIndex;
using level_file::kColumns;
using level_file::kRows;

level_file::Field BuildLevel(const SourceText& source) {
  level_file::Field field{};
  const auto& lines = source.lines;
  for (size_t r = 0; r < lines.size(); ++r) {
    const SourceLine& line = lines[r];
    if (r >= static_cast<size_t>(kRows))
      source.Fail(line.number, "a level has 16 rows; this is row " + std::to_string(r + 1));
    if (line.text.size() != static_cast<size_t>(kColumns))
      source.Fail(line.number, "a row has 12 digits, this one has " + std::to_string(line.text.size()));
    for (int c = 0; c < kColumns; ++c) {
      char d = line.text[c];
      if (d < '0' || d > '7') source.Fail(line.number, std::string("a cell is a digit 0..7, not '") + d + "'");
      field[CellIndex(c + 1, static_cast<int>(r) + 1)] = static_cast<int16_t>(d - '0');
    }
  }
  if (lines.size() != static_cast<size_t>(kRows))
    source.Fail(lines.empty() ? 0 : lines.back().number,
                "a level has 16 rows, this one has " + std::to_string(lines.size()));
  if (auto why = CheckPlayable(field)) source.Fail(0, *why);
  return field;
}

std::optional<std::string> CheckPlayable(const level_file::Field& field) {
  // Flood from below row 16 through every cell that is not 7.
  std::array<std::array<bool, kColumns + 2>, kRows + 2> open{};
  std::array<std::pair<int, int>, (kColumns + 2) * (kRows + 2)> queue{};
  size_t head = 0, tail = 0;
  auto visit = [&](int c, int r) {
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
  bool anyBreakable = false;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      int v = field[CellIndex(c, r)];
      if (v < 1 || v > 6) continue;
      anyBreakable = true;
      if (!open[r][c])
        return "the brick at column " + std::to_string(c) + ", row " + std::to_string(r) +
               " is walled in by 7s and can never be hit";
    }
  if (!anyBreakable) return std::string("the level has no breakable brick");
  return std::nullopt;
}

}  // namespace mkdata
