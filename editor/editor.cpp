#include "editor/editor.h"

namespace editor {

void RunEditor(kit::Kit&) {}

}  // namespace editor
