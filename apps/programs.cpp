/*
 * Keeps two fixed tables that pair a program's name with the function that runs it, and lends them
 * out as spans over static storage. A program's name also selects the command name and summary for
 * help, which is separate from the tables, so a new program needs an entry in both places.
 */
#include "apps/programs.h"

#include "editor/editor.h"
#include "game/game.h"
#include "intro/intro.h"
#include "menu/menu.h"

namespace {
const kit::ProgramEntry kChain[] = {
    {"start", intro::RunIntro},
    {"menu", menu::StartMenu},
    {"voltrane", game::StartGame},
};
const kit::ProgramEntry kEditor[] = {
    {"voledit", editor::RunEditor},
};
}  // namespace

kit::LaunchCommand ProgramCommand(std::string_view first) {
  if (first == "start") return {"voltrane", "Starts the intro, then the menu and the game."};
  if (first == "menu") return {"ROUTINES/menu", "Starts the game's menu."};
  if (first == "voltrane") return {"ROUTINES/voltrane", "Starts a game at its first level."};
  // Every name not matched above ends here, voledit included; an unknown name gives no error.
  return {"voltrane-editor", "Starts the level editor."};
}

std::span<const kit::ProgramEntry> ChainPrograms() { return kChain; }
std::span<const kit::ProgramEntry> EditorPrograms() { return kEditor; }

std::vector<std::string_view> ProgramNames() {
  std::vector<std::string_view> names;
  for (const auto& entries : {ChainPrograms(), EditorPrograms()})
    for (const kit::ProgramEntry& entry : entries) names.push_back(entry.name);
  return names;
}
