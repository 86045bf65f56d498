// Window and fullscreen, with or without a window manager. Without one, a
// fullscreen request changes nothing on the screen while SDL takes the
// window to be as big as the display; so the window's real size is asked of
// the display server, and fullscreen falls back to a plain window that
// covers the display.
#pragma once

#include <SDL.h>

namespace kit {

struct WindowMode {
  SDL_Rect windowed{};           // where the window goes back to from fullscreen
  bool covering = false;         // fullscreen as a plain window over the display
  bool noWindowManager = false;  // a fullscreen request was seen to change nothing
};

// After the window was made at width by height, or fullscreen when full.
void StartWindowMode(SDL_Window* window, WindowMode& mode, int width, int height, bool full);
void ToggleFullscreen(SDL_Window* window, WindowMode& mode);

// The size in pixels the window really has on the screen.
void RealWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace kit
