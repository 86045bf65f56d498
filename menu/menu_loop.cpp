// The menu's frame loop and its ways out.
#include "menu/menu_procedures.h"

namespace menu {

namespace {

void Play(Kit& kit, int slot) { kit.PlaySound(slot, slot, kMixRate, false); }

// Returns when the menu goes on; every other way ends the program.
void ActOnClick(Kit& kit, MenuState& m) {
  kit.WaitRetrace(3);
  switch (ItemAt(m.pointerX, m.pointerY)) {
    case 1:
      Play(kit, kSlotChosen);
      kit.WaitRetrace(60);  // let the sound play before the hand-over
      kit.KitStop();
      kit.StartProgram("ROUTINES\\voltrane.exe");
    case 2:
      Play(kit, kSlotChosen);
      ShowInstructions(kit, m);
      return;
    case 3:
      Play(kit, kSlotChosen);
      kit.KitStop();
      kit.StartProgram("ROUTINES\\start.exe");
    case 4:
      Play(kit, kSlotChosen);
      ShowCredits(kit, m);
      return;
    case 5:
      Play(kit, kSlotBox);
      kit.WaitRetrace(50);
      kit.KitStop();
      kit.EndProgram(0);
    default:
      Play(kit, kSlotMiss);
      return;
  }
}

}  // namespace

void MenuLoop(Kit& kit, MenuState& m) {
  for (;;) {
    DrawMenuScene(kit, m);
    HoverTest(kit, m);
    if (kit.KeyDown(kit::kScEscape) == kit::kYes) {
      kit.KitStop();
      kit.EndProgram(0);
    }
    kit.WaitFrameTick();
    if (kit.LeftButton() != kit::kYes) continue;
    ActOnClick(kit, m);
  }
}

}  // namespace menu
