#include "menu/menu.h"

namespace menu {

void StartMenu(kit::Kit&) {}

}  // namespace menu
