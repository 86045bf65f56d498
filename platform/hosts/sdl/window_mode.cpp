#include "platform/hosts/sdl/window_mode.h"

#include <SDL_syswm.h>

namespace kit {

namespace {

// What the X server says; false for a window on any other display system,
// where SDL's own idea of the size holds.
bool X11WindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return false;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0)
    return false;
  width = attributes.width;
  height = attributes.height;
  return true;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

SDL_Rect DisplayBounds(SDL_Window* window) {
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds);
  return bounds;
}

void Cover(SDL_Window* window, WindowMode& mode) {
  const SDL_Rect bounds = DisplayBounds(window);
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  mode.covering = true;
}

// True when the window manager made the window as big as the display.
bool FullscreenTaken(SDL_Window* window) {
  int width = 0, height = 0;
  if (!X11WindowSize(window, width, height)) return true;
  const SDL_Rect bounds = DisplayBounds(window);
  return width == bounds.w && height == bounds.h;
}

void EnterFullscreen(SDL_Window* window, WindowMode& mode) {
  SDL_GetWindowPosition(window, &mode.windowed.x, &mode.windowed.y);
  SDL_GetWindowSize(window, &mode.windowed.w, &mode.windowed.h);
  if (mode.noWindowManager) {
    Cover(window, mode);
    return;
  }
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (FullscreenTaken(window)) return;
  mode.noWindowManager = true;
  SDL_SetWindowFullscreen(window, 0);
  Cover(window, mode);
}

void LeaveFullscreen(SDL_Window* window, WindowMode& mode) {
  if (!mode.covering) SDL_SetWindowFullscreen(window, 0);
  // Also sets SDL's idea of the size right where nothing restored the window.
  SDL_SetWindowSize(window, mode.windowed.w, mode.windowed.h);
  if (mode.covering) {
    // After the size: a centred place is worked out from it.
    SDL_SetWindowPosition(window, mode.windowed.x, mode.windowed.y);
    SDL_SetWindowBordered(window, SDL_TRUE);
    mode.covering = false;
  }
}

}  // namespace

void StartWindowMode(SDL_Window* window, WindowMode& mode, int width, int height, bool full) {
  mode.windowed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
  if (!full || FullscreenTaken(window)) return;
  mode.noWindowManager = true;
  SDL_SetWindowFullscreen(window, 0);
  Cover(window, mode);
}

void ToggleFullscreen(SDL_Window* window, WindowMode& mode) {
  const bool full = mode.covering || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full) {
    LeaveFullscreen(window, mode);
  } else {
    EnterFullscreen(window, mode);
  }
}

void RealWindowSize(SDL_Window* window, int& width, int& height) {
  if (!X11WindowSize(window, width, height)) SDL_GetWindowSizeInPixels(window, &width, &height);
}

}  // namespace kit
