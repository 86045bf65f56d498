// The kit's state, for those that set a kit up or look inside it: the
// launcher (the input carried over to the next program), the tests and the
// tools. Programs never reach it: the guard forbids this header's names.
#pragma once

#include "platform/kit/kit.h"

namespace kit {

struct KitAccess {
  static MachineState& Machine(Kit& kit) { return kit.machine_; }
  static const MachineState& Machine(const Kit& kit) { return kit.machine_; }
  static DrawState& Draw(Kit& kit) { return kit.draw_; }
  static Layer& MutableLayer(Kit& kit, int layer) { return kit.MutableLayer(layer); }
  static Mixer& GetMixer(Kit& kit) { return kit.mixer_; }
};

}  // namespace kit
