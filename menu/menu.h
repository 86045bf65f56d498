// The menu program.
#pragma once

#include "platform/kit/kit.h"

namespace menu {

void StartMenu(kit::Kit& kit);

}  // namespace menu
