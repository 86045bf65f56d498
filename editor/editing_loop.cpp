#include "editor/editing_loop.h"

#include "editor/editor_screen.h"

namespace editor {
namespace {

bool Down(const kit::Kit& kit, int scancode) { return kit.KeyDown(scancode) != kit::kNo; }

void WaitKeyUp(kit::Kit& kit, int scancode) {
  while (Down(kit, scancode)) kit.IdleWait();
}

// Keys act every pass while held; only Space and Enter wait to be let go.
void GridKeys(kit::Kit& kit, EditorState& s) {
  if (Down(kit, kit::kScLeft) && s.cursorColumn > 1) --s.cursorColumn;
  if (Down(kit, kit::kScRight) && s.cursorColumn < level_file::kColumns) ++s.cursorColumn;
  if (Down(kit, kit::kScUp) && s.cursorRow > 1) --s.cursorRow;
  if (Down(kit, kit::kScDown) && s.cursorRow < level_file::kRows) ++s.cursorRow;
  if (Down(kit, kit::kScSpace)) {
    ToggleCell(kit, s);
    WaitKeyUp(kit, kit::kScSpace);
  }
  if (Down(kit, kit::kScEnter)) {
    s.paletteMode = 1;
    WaitKeyUp(kit, kit::kScEnter);
  }
  kit.WaitRetrace(2);
}

void PaletteKeys(kit::Kit& kit, EditorState& s) {
  if (Down(kit, kit::kScUp) && s.selectedKind > 1) --s.selectedKind;
  if (Down(kit, kit::kScDown) && s.selectedKind < kBrickKinds) ++s.selectedKind;
  if (Down(kit, kit::kScEnter)) {
    s.paletteMode = 0;
    WaitKeyUp(kit, kit::kScEnter);
  }
  kit.WaitRetrace(2);
}

}  // namespace

bool EditingPass(kit::Kit& kit, EditorState& s) {
  if (s.paletteMode == 0) GridKeys(kit, s);
  // Not "else": a switch to the palette in this pass reads its keys at once.
  if (s.paletteMode == 1) PaletteKeys(kit, s);
  ShowFrame(kit, s);
  return Down(kit, kit::kScEscape);
}

void EditingLoop(kit::Kit& kit, EditorState& s) {
  while (!EditingPass(kit, s)) {
  }
}

}  // namespace editor
