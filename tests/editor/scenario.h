// Runs the editor or the intro on the headless host in a scratch copy of the
// built game folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/level_file.h"
#include "platform/hosts/headless/headless.h"

namespace editor_test {

// A fresh game folder: DATA copied from VOLTRANE_TEST_GAME_DIR, ROUTINES
// holding empty stand-ins (the launcher only asks whether they exist).
class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Path(std::string_view relative) const { return root_ / relative; }

  void Write(std::string_view relative, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> Read(std::string_view relative) const;  // empty when missing

  kit::HeadlessResult RunEditor(const std::string& script) const;
  kit::HeadlessResult RunChain(std::string_view first, const std::string& script) const;

 private:
  std::filesystem::path root_;
};

// Log lines of one kind ("sound", "start", "text", "exit"), without their time.
std::vector<std::string> Events(const kit::HeadlessResult& r, std::string_view kind);
// Virtual time in ms of the first log line of that kind and detail; -1 if none.
long EventTime(const kit::HeadlessResult& r, std::string_view kind, std::string_view detail);

// Everything the run printed, for failure messages.
std::string Transcript(const kit::HeadlessResult& r);

// Field with the given (column, row, value) cells set.
struct Cell {
  int column, row, value;
};
level_file::Field FieldWith(std::initializer_list<Cell> cells);

}  // namespace editor_test
