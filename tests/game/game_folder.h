// A game folder of a test's own: the built folder's programs and data,
// with levels and settings.cfg written by the test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/level_file.h"

namespace game_test {

struct Cell {
  int column, row, value;
};

class GameFolder {
 public:
  explicit GameFolder(std::string_view name);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::string RootString() const { return root_.string(); }

  void WriteLevel(int number, const level_file::Field& field) const;
  void WriteLevelCells(int number, std::initializer_list<Cell> cells) const;
  void WriteSettings(std::string_view text) const;
  void WriteFile(std::string_view relative, std::string_view bytes) const;
  void Remove(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

// Every cell of the grid set to value.
level_file::Field FilledField(int value);

}  // namespace game_test
