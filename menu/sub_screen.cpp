// Entry and exit steps shared by the instruction pages and the credits.
#include "menu/menu_procedures.h"

namespace menu {

SubScreenSave EnterSubScreen(Kit& kit, const MenuState& m) {
  while (kit.LeftButton() == kit::kYes) kit.IdleWait();
  SubScreenSave save;
  kit.GetPaletteEntry(1, save.entry1[0], save.entry1[1], save.entry1[2]);
  kit.GetPaletteEntry(2, save.entry2[0], save.entry2[1], save.entry2[2]);
  // Black out the last frame's pointer so the menu comes back without it.
  const int x = m.pointerX, y = m.pointerY;
  kit.FillTriangle(kScreen, x, y, x + 16, y + 5, x + 9, y + 14, 0);
  kit.CopyLayer(kScreen, kBackupLayer);
  kit.ClearLayer(kScreen);
  kit.ClearLayer(kPageLayer);
  kit.ClearLayer(kSpareLayer);
  kit.SetPaletteEntry(0, 0, 0, 0);
  kit.UseBuiltinFont();
  return save;
}

void LeaveSubScreen(Kit& kit, const MenuState& m, const SubScreenSave& save,
                    bool restorePalette) {
  kit.PlaySound(kSlotBox, kSlotBox, kMixRate, false);
  if (kit.LoadFont("DATA\\thin2.fnt") != 0) kit.FatalKitError();
  kit.SetClipBox(0, 0, 319, 199);
  kit.SetPaletteEntry(1, save.entry1[0], save.entry1[1], save.entry1[2]);
  kit.SetPaletteEntry(2, save.entry2[0], save.entry2[1], save.entry2[2]);
  if (restorePalette) kit.SetPalette(m.menuPalette);
  kit.CopyLayer(kBackupLayer, kScreen);
  // Left of the items, so a button still held chooses nothing.
  kit.SetMousePosition(80, 100);
}

}  // namespace menu
