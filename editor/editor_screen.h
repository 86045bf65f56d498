// The editor's picture: palette, brick images, grid, frame and brick palette.
#pragma once

#include "editor/editor_state.h"
#include "platform/kit/kit.h"

namespace editor {

// Draws everything on the picture layer (layer 1); FatalKitError when the
// font cannot be loaded.
void BuildEditorScreen(kit::Kit& kit, EditorState& s);

// Sets or removes the brick under the grid cursor, on the field and layer 1.
void ToggleCell(kit::Kit& kit, EditorState& s);

// Layer 1 plus the grid cursor and palette selection frames, to the screen.
void ShowFrame(kit::Kit& kit, const EditorState& s);

}  // namespace editor
