// The editing loop: keys move the grid cursor or the palette selection, Space
// toggles a brick, Enter switches modes, Esc ends.
#pragma once

#include "editor/editor_state.h"
#include "platform/kit/kit.h"

namespace editor {

// One pass of the loop; true when Esc is down at its end.
bool EditingPass(kit::Kit& kit, EditorState& s);

void EditingLoop(kit::Kit& kit, EditorState& s);

}  // namespace editor
