#include "platform/hosts/sdl/program_window.h"

#include "platform/files/program_path.h"

namespace kit {

ProgramWindow WindowFor(std::string_view program) {
  // The editor's Escape saves level.dat: a close must not lose the level.
  if (SameProgramName(program, "voledit")) return {"Voltrane level editor", true};
  return {};
}

std::string WindowTitle(const ProgramWindow& window, std::string_view setName) {
  std::string title = window.title;
  if (!setName.empty()) title += " \u2014 " + std::string(setName);
  return title;
}

}  // namespace kit
