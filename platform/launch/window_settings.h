// The window host's settings from the environment.
#pragma once

#include <string>

#include "platform/hosts/sdl/sdl_host.h"

namespace kit {

// VOLTRANE_SCALE, VOLTRANE_FULLSCREEN, VOLTRANE_PIXEL_PERFECT,
// VOLTRANE_MOUSE_SPEED, VOLTRANE_SEED over the defaults; false with the line for the first value that is not allowed.
bool SdlSettingsFromEnvironment(SdlSettings& settings, std::string& error);

}  // namespace kit
