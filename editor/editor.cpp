/*
 * Runs one editing session from start to end: the load prompt comes while the text screen is still
 * up, and Esc in the loop goes straight to the save without asking.
 */
#include "editor/editor.h"

#include "editor/editing_loop.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/level_storage.h"
#include "editor/state_dump.h"
namespace editor {

void RunEditor(kit::Kit& kit) {
  EditorState s;
  if (kit.KitStart(20, 20, 0) != 0) kit.FatalKitError();
  const kit::StateDumpWhileRunning dump(kit, [&s](std::ostream& out) { DumpState(s, out); });
  AskToLoad(kit, s);
  kit.EnterGraphicsMode();
  kit.InstallKeyHandler();
  BuildEditorScreen(kit, s);
  kit.CopyLayer(kPictureLayer, 0);
  EditingLoop(kit, s);
  SaveLevel(kit, s);
  kit.KitStop();
}

}  // namespace editor
