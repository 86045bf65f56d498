// The menu program.
#pragma once

#include "platform/kit/kit.h"

namespace menu {

void RunMenu(kit::Kit& kit);

}  // namespace menu
