/*
 * Builds a throwaway game folder on disk for one test and deletes it again at the end. The
 * constructor copies the built game if the environment names one, then lays its own settings and
 * twenty one-brick levels over it, so tests start from known data. Everything written later goes
 * through WriteFile, with levels encoded first, and replaces what is there.
 */
#include "tests/game/game_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "apps/programs.h"

namespace game_test {

namespace fs = std::filesystem;

GameFolder::GameFolder(std::string_view name) {
  // The process id keeps runs of several builds at once apart.
  root_ = fs::path(testing::TempDir()) /
          ("voltrane_game_" + std::to_string(getpid()) + "_" + std::string(name));
  // Clears what an earlier run with the same process id and name may have left, so the copy starts
  // on an empty path.
  fs::remove_all(root_);
  const char* built = std::getenv("VOLTRANE_TEST_GAME_DIR");
  if (built != nullptr && fs::exists(built)) {
    fs::copy(built, root_, fs::copy_options::recursive);
  }
  fs::create_directories(root_ / "DATA" / "LEVELS");
  fs::create_directories(root_ / "ROUTINES");
  // The hand-over only looks for the program's file.
  for (const kit::ProgramEntry& entry : ChainPrograms()) {
    const std::string program(entry.name);
    // Programs copied from the built folder are kept; an empty file stands in for a missing one.
    if (!fs::exists(root_ / "ROUTINES" / program)) WriteFile(std::string("ROUTINES/") + program, "");
  }
  WriteSettings("0.24\r\n");
  // Levels of the test's own; a single brick keeps a level from ending.
  for (int n = 1; n <= 20; ++n) WriteLevelCells(n, {{1, 1, 1}});
}

GameFolder::~GameFolder() {
  // The error_code overload keeps a failed clean-up from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void GameFolder::WriteFile(std::string_view relative, std::string_view bytes) const {
  const fs::path path = root_ / fs::path(relative);
  fs::create_directories(path.parent_path());
  // Binary mode keeps line ends and level bytes exactly as given.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void GameFolder::Remove(std::string_view relative) const { fs::remove(root_ / fs::path(relative)); }

void GameFolder::WriteLevel(int number, const level_file::Field& field) const {
  const auto bytes = level_file::Encode(field);
  WriteFile("DATA/LEVELS/vol" + std::to_string(number) + ".dat",
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void GameFolder::WriteLevelCells(int number, std::initializer_list<Cell> cells) const {
  level_file::Field field{};
  // Cells not listed stay 0, which is empty.
  for (const Cell& c : cells) field[level_file::CellIndex(c.column, c.row)] = static_cast<int16_t>(c.value);
  WriteLevel(number, field);
}

void GameFolder::WriteSettings(std::string_view text) const { WriteFile("settings.cfg", text); }

level_file::Field FilledField(int value) {
  level_file::Field field{};
  // Columns and rows count from 1, so elements outside the grid, such as index 13, stay 0.
  for (int c = 1; c <= level_file::kColumns; ++c) {
    for (int r = 1; r <= level_file::kRows; ++r) {
      field[level_file::CellIndex(c, r)] = static_cast<int16_t>(value);
    }
  }
  return field;
}

}  // namespace game_test
