#include "platform/hosts/sdl/first_window.h"

#include <algorithm>

#include "platform/types.h"

namespace kit {

namespace {

constexpr int kWindowUnitWide = kScreenWidth, kWindowUnitHigh = kScreenHeight * 6 / 5;

// The inside of w by h centred in the room left by a frame, not above or
// left of the room's corner.
SDL_Rect Centred(const SDL_Rect& room, int w, int h) {
  return {room.x + std::max(0, (room.w - w) / 2), room.y + std::max(0, (room.h - h) / 2), w, h};
}

}  // namespace

int FittingScale(int width, int height) {
  return std::max(1, std::min(width / kWindowUnitWide, height / kWindowUnitHigh));
}

FirstWindow PlanFirstWindow(int scale) {
  FirstWindow plan;
  if (SDL_GetDisplayUsableBounds(0, &plan.usable) != 0 || plan.usable.w <= 0 ||
      plan.usable.h <= 0)
    plan.usable = {0, 0, kWindowUnitWide * 3, kWindowUnitHigh * 3};
  plan.fitted = scale <= 0;
  if (plan.fitted) scale = FittingScale(plan.usable.w, plan.usable.h);
  plan.place = Centred(plan.usable, kWindowUnitWide * scale, kWindowUnitHigh * scale);
  return plan;
}

void FitFrame(SDL_Window* window, const FirstWindow& plan, int& w, int& h) {
  w = plan.place.w;
  h = plan.place.h;
  // The window manager says how big its frame is as it maps the window;
  // SDL learns of it from the events that came with the map.
  SDL_PumpEvents();
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0)
    return;
  const SDL_Rect room{plan.usable.x + left, plan.usable.y + top, plan.usable.w - left - right,
                      plan.usable.h - top - bottom};
  if (plan.fitted && (w > room.w || h > room.h)) {
    const int scale = FittingScale(room.w, room.h);
    w = kWindowUnitWide * scale;
    h = kWindowUnitHigh * scale;
    SDL_SetWindowSize(window, w, h);
  }
  // Placed before the frame was known, the frame went where the inside was
  // to go: the whole window centred now.
  const SDL_Rect place = Centred(room, w, h);
  SDL_SetWindowPosition(window, place.x, place.y);
}

}  // namespace kit
