// SDL's keys as PC set-1 scancodes.
#pragma once

#include <SDL.h>

namespace kit {

int Set1Scancode(SDL_Scancode key);  // 0 for keys the PC keyboard had no code for

}  // namespace kit
