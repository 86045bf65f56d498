// Palette fades: every component one unit toward its target per retrace,
// shown as it goes.
#include <algorithm>

#include "platform/kit/kit.h"

namespace kit {

void Kit::FadeToPalette(const Palette& target) {
  // At least one pass: a palette already there still costs one retrace.
  bool moved;
  do {
    moved = false;
    for (size_t i = 0; i < target.size(); ++i) {
      // Targets beyond the 6-bit range would never be reached by a DAC value.
      const int goal = std::min<int>(target[i], 63);
      uint8_t& value = draw_.palette[i];
      if (value < goal) {
        ++value;
      } else if (value > goal) {
        --value;
      } else {
        continue;
      }
      if (value != goal) moved = true;
    }
    WaitRetrace(1);
  } while (moved);
}

void Kit::FadeToColour(int r, int g, int b) {
  Palette target;
  for (size_t i = 0; i < target.size(); i += 3) {
    target[i] = static_cast<uint8_t>(std::clamp(r, 0, 63));
    target[i + 1] = static_cast<uint8_t>(std::clamp(g, 0, 63));
    target[i + 2] = static_cast<uint8_t>(std::clamp(b, 0, 63));
  }
  FadeToPalette(target);
}

}  // namespace kit
