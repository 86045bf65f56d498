// The two instruction pages: the controls, then the legend of the letters.
#include "menu/menu_procedures.h"

namespace menu {

namespace {

using kit::kCentreText;
using kit::kTextBold;
using kit::kTextCurrentStyle;
using kit::kTextItalic;

struct TextLine {
  const char* text;
  // x may be kCentreText instead of a column; y is the row on the screen.
  int x, y, colour, style;
};

// The seven blanks of the first line leave room for "MOUSE".
constexpr TextLine kPageOne[] = {
    {"Use       to direct your pallete", kCentreText, 5, 2, kTextCurrentStyle},
    {"MOUSE", 60, 5, 3, kTextBold},
    {"L-CLICK", 10, 21, 3, kTextBold},
    {"makes your ball move", 90, 21, 2, kTextCurrentStyle},
    {"R-CLICK", 10, 37, 3, kTextBold},
    {"launches a laser", 90, 37, 2, kTextCurrentStyle},
    {"(if you have one)", 90, 53, 2, kTextCurrentStyle},
    {"P key", 10, 69, 3, kTextBold},
    {"pauses a game", 90, 69, 2, kTextCurrentStyle},
    {"ESC key", 10, 85, 3, kTextBold},
    {"turns you back to the menu", 90, 85, 2, kTextCurrentStyle},
    {"While playing you'll see some", kCentreText, 110, 4, kTextItalic},
    {"letters falling down after your", kCentreText, 126, 4, kTextItalic},
    {"ball touches a brick.", kCentreText, 142, 4, kTextItalic},
    {"The meaninig of them is as follows:", 0, 158, 4, kTextItalic},
    {"L-CLICK", 60, 180, 5, kTextBold},
    {"to continue...", 140, 180, 2, kTextCurrentStyle},
};

struct Letter {
  const char* letter;
  // Applies to the letter alone; the descriptions are all drawn in colour 3.
  int colour;
  const char* description;
};

// Colours are the palette indices under which the game shows the same letters.
constexpr Letter kLetters[] = {
    {"L", 49, "additional life"},
    {"N", 50, "next level"},
    {"S", 51, "ball speed increased"},
    {"$", 51, "some extra points"},
    {"P", 52, "previous level"},
    {"G", 53, "enables you to glue the ball to your pallete"},
    {"L", 54, "enables you to fire a laser cannon"},
    {"D", 55, "ball speed decreased"},
    {"F", 56, "lengthen you pallete"},
    {"B", 57, "invulnerability"},
    {"T", 58, "shorten your pallete"},
    {"M", 59, "multiball"},
    {"I", 67, "your mouse get inversed"},
};

struct Entry {
  int index, r, g, b;
};

// Entries 3 to 5 are not covered by SubScreenSave, which holds only 1 and 2.
constexpr Entry kPageOneColours[] = {
    {1, 35, 0, 0}, {2, 34, 49, 67}, {3, 63, 50, 30}, {4, 0, 10, 50}, {5, 50, 3, 4},
};

// Twelve entries serve thirteen letters, because "S" and "$" share index 51.
constexpr Entry kLetterColours[] = {
    {49, 0, 50, 6},   {50, 30, 50, 0},  {51, 50, 50, 0},  {52, 40, 0, 0},
    {53, 40, 30, 30}, {54, 63, 10, 11}, {55, 30, 0, 32},  {56, 25, 40, 33},
    {57, 0, 40, 16},  {58, 30, 2, 11},  {59, 50, 50, 50}, {67, 50, 12, 11},
};

// The count is passed by hand and not checked, so it must change together with the table's length.
void SetEntries(Kit& kit, const Entry* entries, int count) {
  for (int i = 0; i < count; ++i) {
    kit.SetPaletteEntry(entries[i].index, entries[i].r, entries[i].g, entries[i].b);
  }
}

// Reports the present state, not a new press: an input still held from earlier counts at once.
// Callers therefore wait for releases between pages. The right button and Escape work as well as
// the advertised left click.
bool PagePressed(const Kit& kit) {
  return kit.LeftButton() == kit::kYes || kit.RightButton() == kit::kYes ||
         kit.KeyDown(kit::kScEscape) == kit::kYes;
}

void WaitForPress(Kit& kit) {
  while (!PagePressed(kit)) kit.IdleWait();
}

void WaitWhileEscape(Kit& kit) {
  while (kit.KeyDown(kit::kScEscape) == kit::kYes) kit.IdleWait();
}

// Expects the letter colours to be set and the page's font loaded beforehand; it leaves the
// built-in font selected.
void DrawPageTwo(Kit& kit) {
  // The 13 here and below must match the length of kLetters. Rows are 10 apart, so the last
  // letter, i = 12, is at row 120, clear of the prompt at 180.
  for (int i = 0; i < 13; ++i) {
    kit.DrawText(kScreen, kLetters[i].letter, 25, 10 * i, kLetters[i].colour, kTextCurrentStyle);
  }
  for (int i = 0; i < 13; ++i) {
    kit.DrawText(kScreen, kLetters[i].description, 50, 10 * i, 3, kTextCurrentStyle);
  }
  // The prompt goes back to the built-in font of page one; its colours 5 and 2 are also still
  // those set for page one.
  kit.UseBuiltinFont();
  kit.DrawText(kScreen, "L-CLICK", 20, 180, 5, kTextBold);
  kit.DrawText(kScreen, "to get back to the menu...", 100, 180, 2, kTextCurrentStyle);
}

}  // namespace

// EnterSubScreen keeps a copy of the menu screen and selects the built-in font for page one;
// LeaveSubScreen undoes both after page two.
void ShowInstructions(Kit& kit, MenuState& m) {
  const SubScreenSave save = EnterSubScreen(kit, m);
  SetEntries(kit, kPageOneColours, 5);
  for (const TextLine& line : kPageOne) {
    kit.DrawText(kScreen, line.text, line.x, line.y, line.colour, line.style);
  }
  WaitForPress(kit);
  kit.PlaySound(kSlotBox, kSlotBox, kMixRate, false);
  // All three released, so one long click turns only one page.
  WaitWhileEscape(kit);
  while (kit.LeftButton() == kit::kYes) kit.IdleWait();
  while (kit.RightButton() == kit::kYes) kit.IdleWait();

  // The font has to be in place before DrawPageTwo, which draws the letters and descriptions with
  // it.
  if (kit.LoadFont("DATA\\volt2.fnt") != 0) kit.FatalKitError();
  kit.ClearLayer(kScreen);
  SetEntries(kit, kLetterColours, 12);
  DrawPageTwo(kit);
  WaitForPress(kit);
  // MenuLoop ends the program when it finds Escape down, so a key still held from leaving this
  // page would quit the menu.
  WaitWhileEscape(kit);
  // The whole palette is restored because the two pages change many more entries than the two
  // saved ones.
  LeaveSubScreen(kit, m, save, true);
}

}  // namespace menu
