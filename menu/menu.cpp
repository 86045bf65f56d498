#include "menu/menu.h"

#include <memory>

#include "menu/menu_procedures.h"

namespace menu {

void StartMenu(kit::Kit& kit) {
  // Held by the dump callback too, so a dump asked for after the menu has
  // handed over never reads a dead state.
  auto state = std::make_shared<MenuState>();
  MenuState& m = *state;
  kit.SetStateDump([state](std::ostream& out) { DumpMenuState(*state, out); });

  if (kit.KitStart(10, 4, 0) != 0) kit.FatalKitError();
  kit.EnterGraphicsMode();
  kit.InstallFrameTimer(50);

  LoadCreatureFrames(kit, m);
  kit.SetPalette(m.menuPalette);
  InitMenuResources(kit);
  kit.GetPalette(m.menuPalette);

  // A player who left the game with Escape may still hold it.
  while (kit.KeyDown(kit::kScEscape) == kit::kYes) kit.IdleWait();

  kit.ClearLayer(kItemLayer);
  kit.ClearLayer(kTrailLayer);
  DrawMenuItems(kit);
  ResetCreatures(m);
  m.hoveredItem = 0;

  MenuLoop(kit, m);
}

}  // namespace menu
