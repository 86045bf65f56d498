// The level editor on a touch screen. The editor reads only keys, so the
// page's on-screen keys are key strokes (platform/host/device_input.h), and a
// finger on the editor's grid walks the cursor to the cell under it with
// arrow strokes, as a player would press them: diagonally while both a
// column and a row are to go (the editor moves the cursor one cell a pass
// for each arrow held, the four read apart).
//
// Where the cursor is, is followed from the strokes: the editor starts at
// cell 1, 1 in grid mode, an arrow moves the cursor only in grid mode, and
// Enter switches between the grid and the palette once per press. A real
// keyboard's arrows move it by as many passes as they were held, which
// nobody can tell here; after one, the next walk runs into the top left
// corner first, where the cursor stops whatever its start.
#pragma once

#include "platform/host/device_input.h"

namespace kit {

struct EditorTouch {
  int column = 1, row = 1;
  bool cursorKnown = true;
  bool paletteMode = false;
};

// An on-screen key, struck once; Space, Enter and Escape with a gap after
// them, since the editor waits for Space and Enter to go up.
void EditorPadKey(EditorTouch& editor, KeyStrokes& strokes, InputState& input, int scancode);
// A key of a real keyboard went down (repeat: the keyboard's own repeat).
void EditorKeyboardKey(EditorTouch& editor, int scancode, bool repeat);
// A finger at x, y on the editor's screen: off the grid, nothing.
void EditorFingerAt(EditorTouch& editor, KeyStrokes& strokes, InputState& input, int x, int y);

}  // namespace kit
