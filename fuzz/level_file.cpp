// The game's level file: read as a level of the game and its bricks drawn,
// as the game does when the level starts.
#include "common/level_file.h"

#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "fuzz/game_prototype.h"
#include "game/game.h"

namespace fuzz {

void LevelFile(Input input) {
  game::GameState g = GamePrototype();  // first, as it starts the session for itself
  auto [host, files, kit] = StartSession(10, 12);
  g.level = 1;
  files.Put("DATA\\LEVELS\\vol1.dat", input);
  try {
    game::ReadLevelFile(kit, g);
  } catch (const kit::ProgramExit&) {
    return;  // refused with the game's message
  }
  // The brick images are picked by these values.
  for (int c = 1; c <= level_file::kColumns; ++c)
    for (int r = 1; r <= level_file::kRows; ++r) {
      const int v = g.brickField[level_file::CellIndex(c, r)];
      Require(v >= 0 && v <= 7, "level_file", "a playable cell holds a brick 0..7");
    }
  game::DrawBrickField(kit, g);
}

}  // namespace fuzz
