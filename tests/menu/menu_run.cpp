/*
 * Starts the menu with a script and turns the raw result into values a test can compare. RunMenu
 * produces the result; the helpers that take it only read it, and what they do not find comes back
 * as an empty or default value instead of an error. Callers therefore check for emptiness before
 * they rely on the contents.
 */
#include "menu_run.h"

#include <cstdlib>
#include <sstream>

#include "apps/programs.h"

namespace menu_test {

std::string GameDir() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  return dir ? dir : "game";
}

kit::HeadlessResult RunMenu(const std::string& script, const std::string& root) {
  kit::HeadlessOptions options;
  options.root = root;
  options.script = script;
  return kit::RunHeadless("menu", ChainPrograms(), options);
}

std::map<std::string, int> Dump(const kit::HeadlessResult& r, const std::string& name) {
  std::map<std::string, int> values;
  const auto it = r.dumps.find(name);
  if (it == r.dumps.end()) return values;
  std::istringstream in(it->second);
  std::string key;
  int value = 0;
  while (in >> key >> value) values[key] = value;
  return values;
}

std::vector<Event> Events(const kit::HeadlessResult& r, std::string_view kind) {
  std::vector<Event> events;
  for (const std::string& line : r.log) {
    std::istringstream in(line);
    Event e;
    if (!(in >> e.time >> e.kind) || e.kind != kind) continue;
    // Takes the rest of the line with its inner spaces: "160 sound 4 4" gives the detail "4 4".
    std::getline(in >> std::ws, e.detail);
    events.push_back(e);
  }
  return events;
}

int CountEvents(const kit::HeadlessResult& r, std::string_view kind, std::string_view detail) {
  int n = 0;
  for (const Event& e : Events(r, kind)) n += e.detail == detail ? 1 : 0;
  return n;
}

const kit::Shot& ShotOf(const kit::HeadlessResult& r, const std::string& name) {
  // Static, because the caller gets a reference; a shot that was found lives in r instead and ends
  // with it.
  static const kit::Shot kEmpty{};
  const auto it = r.shots.find(name);
  return it == r.shots.end() ? kEmpty : it->second;
}

int PixelAt(const kit::Shot& shot, int x, int y) { return shot.pixels[y * kit::kScreenWidth + x]; }

std::string Transcript(const kit::HeadlessResult& r) {
  std::string out = "status " + std::to_string(r.status) + "\n";
  for (const std::string& line : r.log) out += line + "\n";
  return out + r.textOut + r.errorOut;
}

}  // namespace menu_test
