#include "editor/editor.h"

#include "editor/editing_loop.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/level_storage.h"
#include "editor/state_dump.h"

namespace editor {
namespace {

// The dump reads the state on this program's stack: drop it however the
// program ends, so the kit never holds a dangling reference.
class DumpRegistration {
 public:
  DumpRegistration(kit::Kit& k, const EditorState& s) : kit_(k) {
    kit_.SetStateDump([&s](std::ostream& out) { DumpState(out, s); });
  }
  ~DumpRegistration() { kit_.SetStateDump(nullptr); }
  DumpRegistration(const DumpRegistration&) = delete;
  DumpRegistration& operator=(const DumpRegistration&) = delete;

 private:
  kit::Kit& kit_;
};

}  // namespace

void RunEditor(kit::Kit& kit) {
  EditorState s;
  if (kit.KitStart(20, 20, 0) != 0) kit.FatalKitError();
  const DumpRegistration dump(kit, s);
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
