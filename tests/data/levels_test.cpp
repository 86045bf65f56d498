// The twenty level files: the editor's layout, and every level playable.
#include <gtest/gtest.h>

#include <array>
#include <queue>

#include "common/level_file.h"
#include "tests/data/game_files.h"

namespace {

using level_file::CellIndex;
using level_file::kColumns;
using level_file::kRows;

// Checks the level files at two depths: the raw bytes for the layout, then the decoded field for
// what a player meets. ReadLevel decodes one file, Reachable flood-fills the cells a ball could
// get to, and HitsNeeded adds up the brick values. The tests share no state and read the files
// afresh. ReadLevel uses EXPECT because gtest's ASSERT cannot be used in a function that returns a
// value, so a test goes on after a failed decode.
level_file::Field ReadLevel(int n) {
  std::vector<uint8_t> bytes =
      data_test::ReadBytes(data_test::GameDir() + "/DATA/LEVELS/vol" + std::to_string(n) + ".dat");
  EXPECT_EQ(bytes.size(), 817u) << n;
  level_file::Field field{};
  EXPECT_TRUE(level_file::Decode(bytes, field)) << n;
  return field;
}

// Cells reachable from below the grid through cells that are not 7.
std::array<std::array<bool, kColumns + 1>, kRows + 1> Reachable(const level_file::Field& field) {
  // One extra row and column let the 1-based r and c index directly; row 0 and column 0 stay
  // false.
  std::array<std::array<bool, kColumns + 1>, kRows + 1> seen{};
  std::queue<std::pair<int, int>> open;
  for (int c = 1; c <= kColumns; ++c) open.push({c, kRows});
  while (!open.empty()) {
    auto [c, r] = open.front();
    open.pop();
    // Neighbours are queued unchecked, so this test must come before the indexing below: from
    // column 1 the fill also queues column 0.
    if (c < 1 || c > kColumns || r < 1 || r > kRows) continue;
    // Cells are marked when taken out, not when queued, so a cell can wait in the queue twice and
    // its second copy stops here. Bricks 1 to 6 let the fill through.
    if (seen[r][c] || field[CellIndex(c, r)] == 7) continue;
    seen[r][c] = true;
    open.push({c - 1, r});
    open.push({c + 1, r});
    open.push({c, r - 1});
    open.push({c, r + 1});
  }
  return seen;
}

// A value of 1 to 6 counts as that many hits and 7 is left out: cells 3, 7 and 2 give 5.
int HitsNeeded(const level_file::Field& field) {
  int sum = 0;
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r)
      if (field[CellIndex(c, r)] < 7) sum += field[CellIndex(c, r)];
  return sum;
}

TEST(LevelFiles, WrittenInTheEditorsLayout) {
  for (int n = 1; n <= 20; ++n) {
    std::vector<uint8_t> bytes =
        data_test::ReadBytes(data_test::GameDir() + "/DATA/LEVELS/vol" + std::to_string(n) + ".dat");
    ASSERT_EQ(bytes.size(), 817u) << n;
    EXPECT_EQ(bytes[0], 0xFD);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3] | bytes[4], 0);
    // Low byte first: 0x2A | 0x03 << 8 is 810, which with the 7 header bytes makes 817.
    EXPECT_EQ(bytes[5] | bytes[6] << 8, 810);
    for (size_t i = 809; i < 817; ++i) EXPECT_EQ(bytes[i], 0) << "filler of vol" << n;
    level_file::Field field = ReadLevel(n);
    for (int i = 0; i < level_file::kFieldSize; ++i) {
      // Rows are 13 elements apart and column 0 is unused: element 31 is column 5, row 2, while
      // element 26 is column 0 and must be 0.
      int c = i % 13, r = i / 13;
      bool inGrid = c >= 1 && r >= 1 && r <= kRows;
      if (!inGrid) {
        EXPECT_EQ(field[i], 0) << "vol" << n << " element " << i << " lies outside the grid";
      }
      EXPECT_GE(field[i], 0);
      EXPECT_LE(field[i], 7);
    }
  }
}

TEST(LevelFiles, EveryBrickCanBeReached) {
  for (int n = 1; n <= 20; ++n) {
    level_file::Field field = ReadLevel(n);
    auto seen = Reachable(field);
    int breakable = 0;
    for (int c = 1; c <= kColumns; ++c)
      for (int r = 1; r <= kRows; ++r) {
        int v = field[CellIndex(c, r)];
        if (v < 1 || v > 6) continue;
        ++breakable;
        EXPECT_TRUE(seen[r][c]) << "vol" << n << ": brick at column " << c << ", row " << r << " is sealed";
      }
    EXPECT_GT(breakable, 0) << "vol" << n << " can never end";
  }
}

TEST(LevelFiles, DifficultyRises) {
  level_file::Field first = ReadLevel(1);
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r) EXPECT_LE(first[CellIndex(c, r)], 2) << "level 1 is gentle";
  // Average hits over each block of five levels grows from block to block.
  int previous = 0;
  // Blocks have five levels each, so comparing sums is the same as comparing averages.
  for (int block = 0; block < 4; ++block) {
    int hits = 0;
    for (int n = 5 * block + 1; n <= 5 * block + 5; ++n) hits += HitsNeeded(ReadLevel(n));
    EXPECT_GT(hits, previous) << "levels " << 5 * block + 1 << ".." << 5 * block + 5;
    previous = hits;
  }
}

TEST(SettingsFile, OnePaceNumberAndALineEnd) {
  std::vector<uint8_t> bytes = data_test::ReadBytes(data_test::GameDir() + "/settings.cfg");
  std::string text(bytes.begin(), bytes.end());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  size_t used = 0;
  // stod throws when there is no number, which fails the test too. It sets used to the characters
  // read, 4 for "0.25\n", so just the newline may remain.
  double pace = std::stod(text, &used);
  EXPECT_EQ(text.substr(used), "\n");
  EXPECT_GE(pace, 0.0);
  EXPECT_LE(pace, 0.5) << "the final screen would crawl";
}

}  // namespace
