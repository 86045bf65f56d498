#include "game/game.h"

namespace game {

void RunGame(Kit& kit) {
  GameState g;
  if (kit.KitStart(10, 12, 0) != 0) kit.FatalKitError();
  const kit::StateDumpWhileRunning dump(
      kit, [&kit, &g](std::ostream& out) { DumpState(g, kit.ClockTime(), out); });
  kit.EnterGraphicsMode();
  kit.InstallFrameTimer(140);
  g.mouseControl = 1;
  g.soundOn = 1;
  BuildGraphics(kit, g);
  g.level = 1;
  kit.InstallKeyHandler();
  if (g.mouseControl == 1) {
    if (kit.MousePresent() == 0) {
      kit.KitStop();
      kit.EndProgram(0);
    }
    kit.SetMousePosition(80, 180);
    kit.SetMouseRange(6, 175, 168, 185);
  }
  LoadLevel(kit, g);
  // A level change loads the next level inside EndOfFrame and comes back
  // here; every way out of the game leaves through the kit.
  for (;;) FrameLoop(kit, g);
}

}  // namespace game
