#include "platform/hosts/sdl/program_window.h"

#include "platform/files/program_path.h"

namespace kit {

ProgramWindow WindowFor(std::string_view program) {
  // The editor's Escape saves level.dat: a close must not lose the level.
  if (SameProgramName(program, "voledit")) return {"Voltrane level editor", true};
  return {};
}

}  // namespace kit
