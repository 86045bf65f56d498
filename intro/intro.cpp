#include "intro/intro.h"

namespace intro {

void RunIntro(kit::Kit&) {}

}  // namespace intro
