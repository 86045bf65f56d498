// The intro program.
#pragma once

#include "platform/kit/kit.h"

namespace intro {

void RunIntro(kit::Kit& kit);

}  // namespace intro
