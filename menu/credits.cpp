// The credits: a page that scrolls up through a window until a key or a click.
#include "menu/menu_procedures.h"

namespace menu {

namespace {

struct CreditLine {
  // Rows below the first line of the page; the scroll position is added when drawing.
  int offset;
  const char* text;
  int colour;
  int style;
};

constexpr const char* kTeam = "THE VOLTRANE TEAM";

constexpr CreditLine kCredits[] = {
    {0, "Author:", 1, 4},
    {20, kTeam, 2, 2},
    {50, "Programming:", 1, 4},
    {70, kTeam, 2, 2},
    {100, "Objects designing:", 1, 4},
    {120, kTeam, 2, 2},
    {150, "SFX:", 1, 4},
    {170, "I DON'T KNOW BUT THANKS", 2, 2},
    {200, "General idea:", 1, 4},
    {220, "BASED ON A POPULAR 8-bit GAME", 2, 2},
    {280, "------------------------------", 1, 0},
    {340, "THANKS TO", 1, 2},
    {360, "THE PLATFORM CREW", 2, 0},
    {380, "from", 2, 0},
    {400, "THE VOLTRANE TEAM", 2, 6},
    {420, "for his stunning library", 2, 0},
    {440, "THE VOLTRANE KIT", 2, 6},
    {460, "and tons of useful tips...", 2, 0},
    {490, "**********", 1, 0},
    {520, "THE SOUND CREW", 2, 0},
    {540, "for his music routines", 2, 0},
    {570, "**********", 1, 0},
    {600, "THE SPRITE CREW", 2, 0},
    {620, "for his GET \\ PUT", 2, 0},
    {640, "Information and Techniques", 2, 0},
    {690, "******************************", 1, 0},
    {740, "THE VOLTRANE TEAM 2026", 254, 2},
};

bool CreditsStopped(Kit& kit) {
  // ReadKeyChar first: it waits for a held key's release, freezing the scroll.
  const int character = kit.ReadKeyChar();
  return character != 0 || kit.LeftButton() == kit::kYes || kit.RightButton() == kit::kYes;
}

}  // namespace

void ShowCredits(Kit& kit, MenuState& m) {
  const SubScreenSave save = EnterSubScreen(kit, m);
  // EnterSubScreen has already saved entries 1 and 2, so they are free to change here. Colour 254
  // of the last line is the menu's own.
  kit.SetPaletteEntry(1, 35, 0, 0);
  kit.SetPaletteEntry(2, 34, 49, 67);
  // Lines enter at row 180 and vanish at row 19. LeaveSubScreen sets the clip box back to the full
  // screen.
  kit.SetClipBox(0, 19, 319, 180);
  for (bool stopped = false; !stopped;) {
    // At c = 200 the first line is still below the window; at c = -750 the last one, offset 740,
    // is at -10, above it. The outer loop then starts the page again from the bottom.
    for (int c = 200; c >= -750 && !stopped; --c) {
      for (const CreditLine& line : kCredits) {
        kit.DrawText(kPageLayer, line.text, kit::kCentreText, c + line.offset, line.colour,
                     line.style);
      }
      // The page is composed out of sight, shown whole, then cleared so that the next step does
      // not draw over old text.
      kit.CopyLayer(kPageLayer, kScreen);
      kit.ClearLayer(kPageLayer);
      stopped = CreditsStopped(kit);
      if (!stopped) kit.WaitFrameTick();
    }
  }
  // No full palette restore is needed: entries 1 and 2 come back from the save.
  LeaveSubScreen(kit, m, save, false);
}

}  // namespace menu
