/*
 * Turns on-screen keys and finger positions into queued key strokes, while EditorTouch follows the
 * cell and mode the editor will reach by them. EditorPadKey and EditorFingerAt change that record
 * only for strokes the queue took, so the two stay in step when it is full. EditorKeyboardKey
 * queues nothing and only corrects the record for keys pressed elsewhere.
 */
#include "platform/hosts/web/editor_touch.h"

#include <algorithm>

#include "common/brick_grid.h"
#include "common/level_file.h"

namespace kit {

namespace {

bool IsArrow(int scancode) {
  return scancode == kScLeft || scancode == kScRight || scancode == kScUp || scancode == kScDown;
}

uint8_t Key(int scancode) { return static_cast<uint8_t>(scancode); }

// The arrow of a step back or forth along one axis; none for no step.
uint8_t Arrow(int step, int back, int forth) {
  if (step == 0) return 0;
  return Key(step < 0 ? back : forth);
}

// One stroke of up to two arrows, followed as the editor takes it. False
// when the queue is full: nothing changed.
bool Step(EditorTouch& editor, KeyStrokes& strokes, InputState& input, int across, int down) {
  const KeyStroke stroke{Arrow(across, kScLeft, kScRight), Arrow(down, kScUp, kScDown)};
  if (!QueueKeyStroke(strokes, input, stroke)) return false;
  editor.column = std::clamp(editor.column + across, 1, level_file::kColumns);
  editor.row = std::clamp(editor.row + down, 1, level_file::kRows);
  return true;
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

void EditorPadKey(EditorTouch& editor, KeyStrokes& strokes, InputState& input, int scancode) {
  if (IsArrow(scancode)) {
    if (editor.paletteMode) {
      QueueKeyStroke(strokes, input, {Key(scancode), 0});
      return;
    }
    Step(editor, strokes, input, (scancode == kScRight) - (scancode == kScLeft),
         (scancode == kScDown) - (scancode == kScUp));
    return;
  }
  // The key and its gap, or neither.
  if (strokes.count + 2 > KeyStrokes::kCapacity) return;
  QueueKeyStroke(strokes, input, {Key(scancode), 0});
  QueueKeyStroke(strokes, input, {});
  if (scancode == kScEnter) editor.paletteMode = !editor.paletteMode;
}

void EditorKeyboardKey(EditorTouch& editor, int scancode, bool repeat) {
  if (scancode == kScEnter && !repeat) editor.paletteMode = !editor.paletteMode;
  if (IsArrow(scancode) && !editor.paletteMode) editor.cursorKnown = false;
}

void EditorFingerAt(EditorTouch& editor, KeyStrokes& strokes, InputState& input, int x, int y) {
  using namespace brick_grid;
  // Tested before the divisions, which round toward zero: a finger one pixel left of kLeft would
  // otherwise count as column 1.
  if (x < kLeft || y < kTop || x >= CellX(level_file::kColumns + 1) ||
      y >= CellY(level_file::kRows + 1))
    return;
  const int column = (x - kLeft) / kCellWidth + 1;
  const int row = (y - kTop) / kCellHeight + 1;
  if (editor.paletteMode) EditorPadKey(editor, strokes, input, kScEnter);
  if (editor.paletteMode) return;  // no room for the Enter
  if (!editor.cursorKnown) {
    // The longer side less one reaches the corner from any cell, as the shorter side just stops at
    // its edge. When the queue fills, cursorKnown stays false and a later finger starts the run
    // again.
    for (int n = 1; n < std::max(level_file::kColumns, level_file::kRows); ++n)
      if (!Step(editor, strokes, input, -1, -1)) return;
    editor.column = editor.row = 1;
    editor.cursorKnown = true;
  }
  // From 1, 1 to column 4, row 2: one diagonal stroke, then two to the right. When the queue
  // fills, a later finger goes on from the cell reached.
  while (editor.column != column || editor.row != row)
    if (!Step(editor, strokes, input, Sign(column - editor.column), Sign(row - editor.row))) return;
}

}  // namespace kit
