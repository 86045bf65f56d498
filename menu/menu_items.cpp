// The five menu items: texts, hot zones and their highlight through the palette.
#include "menu/menu_procedures.h"

namespace menu {

namespace {

struct Rgb {
  int r, g, b;
};

struct MenuItem {
  const char* text;  // 11 characters, so the centred texts share a left edge
  int top;
  // Each item has a palette index of its own, so changing that entry recolours the item without
  // redrawing its text.
  int colour;
  Rgb normal;
  Rgb highlight;
};

// The order fixes the item numbers: ItemAt returns index + 1, and ActOnClick switches on it.
constexpr MenuItem kItems[5] = {
    {"NEW GAME   ", 50, 100, {0, 60, 0}, {63, 50, 63}},
    {"INSTRUCTION", 70, 99, {0, 50, 0}, {56, 40, 56}},
    {"INTRO      ", 90, 98, {0, 40, 0}, {50, 30, 50}},
    {"CREDITS    ", 110, 97, {0, 30, 0}, {45, 20, 45}},
    {"QUIT       ", 130, 96, {0, 20, 0}, {40, 10, 40}},
};

}  // namespace

int ItemAt(int x, int y) {
  if (x < 100 || x > 215) return 0;
  for (int i = 0; i < 5; ++i) {
    // Zones are 15 rows high and 20 apart, which leaves gaps of 5: the first covers 45 to 59, the
    // second 65 to 79, and row 62 gives 0.
    if (y >= kItems[i].top - 5 && y <= kItems[i].top + 9) return i + 1;
  }
  return 0;
}

void DrawMenuItems(Kit& kit) {
  for (const MenuItem& item : kItems) {
    kit.DrawText(kItemLayer, item.text, kit::kCentreText, item.top, item.colour, kit::kTextBold);
  }
}

void SetItemColours(Kit& kit, int highlighted) {
  // Resetting all five first clears the old highlight, whichever item had it.
  for (const MenuItem& item : kItems) {
    kit.SetPaletteEntry(item.colour, item.normal.r, item.normal.g, item.normal.b);
  }
  if (highlighted >= 1 && highlighted <= 5) {
    const MenuItem& item = kItems[highlighted - 1];
    kit.SetPaletteEntry(item.colour, item.highlight.r, item.highlight.g, item.highlight.b);
  }
}

void HoverTest(Kit& kit, MenuState& m) {
  const int item = ItemAt(m.pointerX, m.pointerY);
  // The click sounds only on entering an item. Crossing a gap stores 0, so coming back to the same
  // item sounds again.
  if (item != 0 && m.hoveredItem != item) {
    kit.PlaySound(kSlotClick, kSlotClick, kMixRate, false);
  }
  m.hoveredItem = static_cast<int16_t>(item);
  SetItemColours(kit, item);
}

}  // namespace menu
