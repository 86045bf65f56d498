#include "game/game.h"

namespace game {

namespace {

// The dump reads the state of this run only; it must not outlive it.
struct DumpRegistration {
  Kit& kit;
  DumpRegistration(Kit& k, const GameState& g) : kit(k) {
    kit.SetStateDump([this, &g](std::ostream& out) { WriteStateDump(g, kit.ClockTime(), out); });
  }
  ~DumpRegistration() { kit.SetStateDump(nullptr); }
};

}  // namespace

void StartGame(Kit& kit) {
  GameState g;
  if (kit.KitStart(10, 12, 0) != 0) kit.FatalKitError();
  DumpRegistration dump(kit, g);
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
