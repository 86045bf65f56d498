/*
 * Writes the menu's scalar state to a stream, one name and value per line, leaving out the palette
 * and creature frames. RunMenu hands it to the kit as its state dump.
 */
#include <ostream>

#include "menu/menu_procedures.h"

namespace menu {

void DumpState(const MenuState& m, std::ostream& out) {
  out << "pointerX " << m.pointerX << '\n'
      << "pointerY " << m.pointerY << '\n'
      << "hoveredItem " << m.hoveredItem << '\n'
      << "animFrame " << m.animFrame << '\n'
      << "spiderX " << m.spiderX << '\n'
      << "spiderY " << m.spiderY << '\n'
      << "spiderDX " << m.spiderDX << '\n'
      << "spiderDY " << m.spiderDY << '\n'
      << "butterflyX " << m.butterflyX << '\n'
      << "butterflyDX " << m.butterflyDX << '\n';
}

}  // namespace menu
