// The text-screen side of the editor: the load prompt and the save.
#pragma once

#include "editor/editor_state.h"
#include "platform/kit/kit.h"

namespace editor {

// Asks whether to load previous work; Y reads level.dat into the field.
void AskToLoad(kit::Kit& kit, EditorState& s);

// Reads level.dat into the field; ends the program when it cannot.
void LoadLevelFile(kit::Kit& kit, EditorState& s);

// Leaves graphics mode and writes level.dat. The old file is replaced only
// by a complete new one: a failed write keeps it and ends with an error.
void SaveLevel(kit::Kit& kit, const EditorState& s);

}  // namespace editor
