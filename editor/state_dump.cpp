/*
 * Writes the editor's state as text, the cursor and mode first and then the grid, reading cells
 * through the same 1-based CellIndex as the editing code.
 */
#include "editor/state_dump.h"

#include <ostream>

namespace editor {

void DumpState(const EditorState& s, std::ostream& out) {
  out << "cursorColumn " << s.cursorColumn << '\n'
      << "cursorRow " << s.cursorRow << '\n'
      << "selectedKind " << s.selectedKind << '\n'
      << "paletteMode " << s.paletteMode << '\n';
  for (int r = 1; r <= level_file::kRows; ++r) {
    out << "row" << r;
    for (int c = 1; c <= level_file::kColumns; ++c) {
      out << ' ' << s.brickField[level_file::CellIndex(c, r)];
    }
    out << '\n';
  }
}

}  // namespace editor
