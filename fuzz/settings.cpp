// The game's settings.cfg, read as the game reads it at start-up.
#include <cmath>

#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "game/game.h"

namespace fuzz {

void Settings(Input input) {
  auto [host, files, kit] = StartSession(1, 0);
  files.Put("settings.cfg", input);
  game::GameState g;
  try {
    game::ReadSettings(kit, g);
  } catch (const kit::ProgramExit&) {
    return;  // refused with the game's message
  }
  // The final screen waits this long on each of its steps.
  Require(std::isfinite(g.finalScreenPace), "settings",
          "the final screen's pace is a finite number");
}

}  // namespace fuzz
