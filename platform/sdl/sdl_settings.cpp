/*
 * Reads the window host's settings from the environment, where a number that is malformed or out
 * of range leaves the default in place.
 */
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_host.h"

namespace kit {

SdlSettings SdlSettingsFromEnvironment() {
  SdlSettings s;
  if (const char* v = std::getenv("VOLTRANE_SCALE")) {
    char* end = nullptr;
    const long scale = std::strtol(v, &end, 10);
    // end != v refuses text without digits and *end == 0 refuses trailing characters, so "3x"
    // changes nothing.
    if (end != v && *end == 0 && scale >= 1 && scale <= 16) s.scale = static_cast<int>(scale);
  }
  if (const char* v = std::getenv("VOLTRANE_FULLSCREEN")) {
    const std::string value = v;
    // The comparison is exact: any text but these three words and the empty string turns it on.
    s.fullscreen = !(value.empty() || value == "0" || value == "no" || value == "false");
  }
  if (const char* v = std::getenv("VOLTRANE_MOUSE_SPEED")) {
    char* end = nullptr;
    const double speed = std::strtod(v, &end);
    if (end != v && *end == 0 && speed > 0 && speed <= 100) s.mouseSpeed = speed;
  }
  if (const char* v = std::getenv("VOLTRANE_SEED")) {
    char* end = nullptr;
    const unsigned long seed = std::strtoul(v, &end, 10);
    if (end != v && *end == 0) s.seed = static_cast<uint32_t>(seed);
  }
  return s;
}

}  // namespace kit
