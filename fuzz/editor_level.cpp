// The editor's level.dat: loaded as "load previous work" loads it, drawn as
// the editor draws its grid, and saved; the saved file is the editor's
// field, and reading it back gives that field again.
#include <vector>

#include "common/level_file.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/level_storage.h"
#include "fuzz/entries.h"
#include "fuzz/fuzz_host.h"
#include "platform/kit/draw_state.h"

namespace fuzz {

void EditorLevel(Input input) {
  auto [host, kit] = StartSession(20, 20);
  host.PutFile("DATA\\voledit.fnt", std::vector<uint8_t>(kit::kFontBytes, 0));
  host.PutFile("level.dat", input);
  editor::EditorState s;
  try {
    editor::LoadLevelFile(kit, s);
  } catch (const kit::ProgramExit&) {
    return;  // refused with the editor's message
  }
  try {
    kit.EnterGraphicsMode();
    editor::BuildEditorScreen(kit, s);
    editor::SaveLevel(kit, s);
  } catch (const kit::ProgramExit&) {
    Require(false, "editor_level", "a level that loads is drawn and saved");
  }
  const std::vector<uint8_t> saved = host.GetFile("level.dat");
  Require(saved == level_file::Encode(s.brickField), "editor_level",
          "the saved file holds the editor's field");
  level_file::Field again{};
  Require(level_file::Decode(saved, again) && again == s.brickField, "editor_level",
          "the saved file reads back as the same field");
}

}  // namespace fuzz
