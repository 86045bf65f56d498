// The menu program's procedures, each over the kit and the one MenuState.
#pragma once

#include <iosfwd>

#include "menu/menu_state.h"
#include "platform/kit/kit.h"

namespace menu {

using kit::Kit;

// menu_resources.cpp
void LoadCreatureFrames(Kit& kit, MenuState& m);
void InitMenuResources(Kit& kit);

// menu_items.cpp
int ItemAt(int x, int y);  // 1..5, or 0 outside every hot zone
void DrawMenuItems(Kit& kit);
void SetItemColours(Kit& kit, int highlighted);  // 0 = all normal
void HoverTest(Kit& kit, MenuState& m);

// creatures.cpp
void ResetCreatures(MenuState& m);
int ButterflyTop(int butterflyX);
void AnimateCreatures(Kit& kit, MenuState& m);

// menu_scene.cpp
void DrawMenuScene(Kit& kit, MenuState& m);

// menu_loop.cpp
[[noreturn]] void MenuLoop(Kit& kit, MenuState& m);

// sub_screen.cpp
struct SubScreenSave {
  int entry1[3] = {};
  int entry2[3] = {};
};
SubScreenSave EnterSubScreen(Kit& kit, const MenuState& m);
void LeaveSubScreen(Kit& kit, const MenuState& m, const SubScreenSave& save,
                    bool restorePalette);

// instructions.cpp, credits.cpp
void ShowInstructions(Kit& kit, MenuState& m);
void ShowCredits(Kit& kit, MenuState& m);

// menu_dump.cpp
void DumpMenuState(const MenuState& m, std::ostream& out);

}  // namespace menu
