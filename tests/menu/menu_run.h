// Runs the menu on the headless host and reads what it left behind.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/headless/headless.h"

namespace menu_test {

// The built game folder (VOLTRANE_TEST_GAME_DIR).
std::string GameDir();

kit::HeadlessResult RunMenu(const std::string& script, const std::string& root = GameDir());

// "name value" lines of one dump; a missing dump gives an empty map.
std::map<std::string, int> Dump(const kit::HeadlessResult& r, const std::string& name);

struct Event {
  long time;  // virtual ms
  std::string kind;
  std::string detail;
};
std::vector<Event> Events(const kit::HeadlessResult& r, std::string_view kind);
int CountEvents(const kit::HeadlessResult& r, std::string_view kind, std::string_view detail);

const kit::Shot& ShotOf(const kit::HeadlessResult& r, const std::string& name);
int PixelAt(const kit::Shot& shot, int x, int y);

// Log and error output, for failure messages.
std::string Transcript(const kit::HeadlessResult& r);

}  // namespace menu_test
