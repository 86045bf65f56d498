#include "menu/menu.h"

#include "menu/menu_procedures.h"
namespace menu {

void RunMenu(kit::Kit& kit) {
  MenuState m;
  const kit::StateDumpWhileRunning dump(kit, [&m](std::ostream& out) { DumpState(m, out); });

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
