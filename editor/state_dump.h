// The editor's state as "name value" lines for the headless host's dump.
#pragma once

#include <iosfwd>

#include "editor/editor_state.h"

namespace editor {

// cursorColumn, cursorRow, selectedKind, paletteMode, then one line per grid
// row: "row<r>" and the 12 cell values of that row, left to right.
void DumpState(const EditorState& s, std::ostream& out);

}  // namespace editor
