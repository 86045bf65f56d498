// The level editor.
#pragma once

#include "platform/kit/kit.h"

namespace editor {

void RunEditor(kit::Kit& kit);

}  // namespace editor
