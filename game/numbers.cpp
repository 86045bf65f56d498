#include <cmath>

#include "game/game.h"

namespace game {

// Every real-to-integer conversion of the game rounds halves to the even
// neighbour, as the default rounding mode does; std::round would not.
int Round(float x) { return static_cast<int>(std::nearbyint(x)); }

int Floor(float x) { return static_cast<int>(std::floor(x)); }

void BuildAngleTables(GameState& g) {
  // A factor a little below pi/180; the game's angles are tuned to it.
  constexpr float kDegree = 0.017452778f;
  for (int a = kAngleMin; a <= kAngleMax; ++a) {
    const float radians = static_cast<float>(a) * kDegree;
    g.sinTable[a] = static_cast<int16_t>(Round(std::sin(radians) * 256.0f));
    g.cosTable[a] = static_cast<int16_t>(Round(std::cos(radians) * 256.0f));
  }
}

}  // namespace game
