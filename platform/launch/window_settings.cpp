/*
 * Fills the window host's settings from environment variables. Each reader takes one variable,
 * treats an empty value as not set and keeps the default, and otherwise stores the checked value
 * or gives false with a message.
 */
#include "platform/launch/window_settings.h"

#include <cstdlib>
#include <string>

#include "platform/launch/environment_settings.h"

namespace kit {

namespace {

bool ReadScale(SdlSettings& s, std::string& error) {
  const std::string value = EnvSetting("VOLTRANE_SCALE");
  if (value.empty()) return true;
  char* end = nullptr;
  const long scale = std::strtol(value.c_str(), &end, 10);
  // Text left after the number is refused, so "3x" fails, as does "big", where nothing was read. A
  // number too large for long is clamped by strtol and then fails the upper bound.
  if (*end != 0 || scale < 1 || scale > 16) {
    error = BadSetting("VOLTRANE_SCALE", value, "a whole number from 1 to 16");
    return false;
  }
  s.scale = static_cast<int>(scale);
  return true;
}

// A setting that is on or off; unset keeps the default.
bool ReadSwitch(const char* name, bool& on, std::string& error) {
  // The word is folded to lower case for comparing, while the message quotes the value as it was
  // given.
  const std::string value = EnvSetting(name);
  if (value.empty()) return true;
  std::string word;
  for (const char c : value) word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (word == "1" || word == "yes" || word == "true" || word == "on") {
    on = true;
  } else if (word == "0" || word == "no" || word == "false" || word == "off") {
    on = false;
  } else {
    error = BadSetting(name, value, "1 or 0 (or yes/no, true/false, on/off)");
    return false;
  }
  return true;
}

bool ReadMouseSpeed(SdlSettings& s, std::string& error) {
  const std::string value = EnvSetting("VOLTRANE_MOUSE_SPEED");
  if (value.empty()) return true;
  char* end = nullptr;
  const double speed = std::strtod(value.c_str(), &end);
  // Written this way round, "nan" fails too.
  if (*end != 0 || !(speed > 0 && speed <= 100)) {
    error = BadSetting("VOLTRANE_MOUSE_SPEED", value, "a number above 0 and at most 100");
    return false;
  }
  s.mouseSpeed = speed;
  return true;
}

}  // namespace

// The && chain stops at the first failure, so settings read before it are already changed when
// false comes back.
bool SdlSettingsFromEnvironment(SdlSettings& s, std::string& error) {
  return ReadScale(s, error) && ReadSwitch("VOLTRANE_FULLSCREEN", s.fullscreen, error) &&
         ReadSwitch("VOLTRANE_PIXEL_PERFECT", s.pixelPerfect, error) &&
         ReadMouseSpeed(s, error) && ReadSeedSetting(s.seed, error);
}

}  // namespace kit
