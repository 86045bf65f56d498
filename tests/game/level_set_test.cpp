// A level set over the game folder: its levels are played in their place,
// the game folder's where the set has none.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "game/game.h"
#include "platform/hosts/headless/headless.h"
#include "tests/game/game_folder.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

void EndAtOnce(kit::Kit&) {}
const kit::ProgramEntry kPrograms[] = {{"voltrane", game::RunGame}, {"menu", EndAtOnce}};

std::map<std::string, std::string> DumpOf(const kit::HeadlessResult& result,
                                          const std::string& file) {
  std::map<std::string, std::string> values;
  const auto found = result.dumps.find(file);
  if (found == result.dumps.end()) return values;
  std::istringstream in(found->second);
  std::string name, value;
  while (in >> name && std::getline(in, value)) values[name] = value.substr(1);
  return values;
}

// The dump's "bricks" of a level holding these cells alone.
std::string BricksOf(std::initializer_list<Cell> cells) {
  GameFolder folder("bricks_of");
  folder.WriteLevelCells(1, cells);
  kit::HeadlessOptions options;
  options.root = folder.RootString();
  options.script = "wait 200ms\ndump d\n";
  return DumpOf(kit::RunHeadless("voltrane", kPrograms, options), "d")["bricks"];
}

TEST(LevelSet, PlaysItsLevelsInTurnAndTheGamesOwnWhereItHasNone) {
  const std::string shippedBricks = BricksOf({{1, 1, 1}});
  const std::string setSecondBricks = BricksOf({{2, 3, 1}, {5, 6, 2}, {9, 9, 3}});
  ASSERT_NE(shippedBricks, setSecondBricks);
  const struct {
    const char* name;
    bool hasFirst;  // the set's vol1.dat: nothing to break, so it ends at its first frame
    bool hasSecond;
    int finishes;  // levels finished in the first five seconds
    const char* level;
    const std::string& bricks;
  } cases[] = {
      {"both", true, true, 1, "2", setSecondBricks},
      {"first_only", true, false, 1, "2", shippedBricks},
      {"second_only", false, true, 0, "1", shippedBricks},
  };
  for (const auto& c : cases) {
    GameFolder folder(std::string("set_") + c.name);
    const fs::path set = folder.Root() / "the set";
    fs::create_directories(set);
    GameFolder levels(std::string("set_levels_") + c.name);  // writes the set's files
    level_file::Field unbreakable = FilledField(7);
    levels.WriteLevel(1, unbreakable);
    levels.WriteLevelCells(2, {{2, 3, 1}, {5, 6, 2}, {9, 9, 3}});
    if (c.hasFirst) fs::copy_file(levels.Root() / "DATA/LEVELS/vol1.dat", set / "vol1.dat");
    if (c.hasSecond) fs::copy_file(levels.Root() / "DATA/LEVELS/vol2.dat", set / "vol2.dat");
    kit::HeadlessOptions options;
    options.root = folder.RootString();
    options.levels = set.string();
    options.script = "wait 5s\ndump d\n";
    const kit::HeadlessResult result = kit::RunHeadless("voltrane", kPrograms, options);
    int finishes = 0;
    const std::string finish = " sound " + std::to_string(game::kSoundFinish) + " 2";
    for (const std::string& line : result.log) finishes += line.ends_with(finish) ? 1 : 0;
    auto d = DumpOf(result, "d");
    EXPECT_EQ(finishes, c.finishes) << c.name;
    EXPECT_EQ(d["level"], c.level) << c.name;
    EXPECT_EQ(d["bricks"], c.bricks) << c.name;
    // Nothing is written into the set.
    EXPECT_EQ(std::distance(fs::directory_iterator(set), fs::directory_iterator()),
              (c.hasFirst ? 1 : 0) + (c.hasSecond ? 1 : 0))
        << c.name;
  }
}

}  // namespace
}  // namespace game_test
