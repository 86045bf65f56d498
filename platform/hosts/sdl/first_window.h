// The first window's size and place: the largest whole-number scale of
// 320x240 that fits the display's usable area (the screen less its panels
// and docks), centred there. A scale the player set wins, though the window
// still starts within the usable area's top left.
#pragma once

#include <SDL.h>

namespace kit {

struct FirstWindow {
  SDL_Rect place{};   // of the window's inside, as SDL_CreateWindow takes it
  SDL_Rect usable{};  // the display's usable area
  bool fitted = false;  // the scale was chosen to fit, not set
};

// The largest n of at least 1 for which 320n by 240n fits width by height.
int FittingScale(int width, int height);

// Before the window exists; scale 0 fits it to the first display.
FirstWindow PlanFirstWindow(int scale);

// Once the window is up with its frame: a fitted window whose frame would
// reach out of the usable area takes the largest scale that fits with it,
// and the window with its frame is centred in the area. Returns the
// window's size, in w and h.
void FitFrame(SDL_Window* window, const FirstWindow& plan, int& w, int& h);

}  // namespace kit
