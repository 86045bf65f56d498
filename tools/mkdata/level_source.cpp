/*
 * Turns a level's text into the game's grid and back, one digit a cell, refusing text of the wrong
 * shape. BuildLevel parses first and asks CheckPlayable only about a grid that is well formed. A
 * problem goes to source.Fail with the number of its line, or 0 when no single line is to blame.
 */
#include "tools/mkdata/level_source.h"

#include "tools/mkdata/level_check.h"

namespace mkdata {

using level_file::CellIndex;
using level_file::kColumns;
using level_file::kRows;

level_file::Field ParseLevel(const SourceText& source) {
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
  // Only too few rows get this far, since the loop refuses row 17; the last line read is named, or
  // 0 when there is none.
  if (lines.size() != static_cast<size_t>(kRows))
    source.Fail(lines.empty() ? 0 : lines.back().number,
                "a level has 16 rows, this one has " + std::to_string(lines.size()));
  return field;
}

level_file::Field BuildLevel(const SourceText& source) {
  level_file::Field field = ParseLevel(source);
  if (auto why = CheckPlayable(field)) source.Fail(0, *why);
  return field;
}

std::string LevelText(const level_file::Field& field) {
  std::string text;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const int v = field[CellIndex(c, r)];
      text += v >= 0 && v <= 7 ? static_cast<char>('0' + v) : '?';
    }
    text += '\n';
  }
  return text;
}

}  // namespace mkdata
