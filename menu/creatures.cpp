// The spider and the butterfly behind the menu items.
#include <cmath>

#include "menu/menu_procedures.h"

namespace menu {

void ResetCreatures(MenuState& m) {
  m.animFrame = 0;
  m.spiderX = 0;
  m.spiderY = 0;
  m.spiderDX = 1;
  m.spiderDY = 1;
  m.butterflyX = 90;
  m.butterflyDX = 1;
}

int ButterflyTop(int butterflyX) {
  // Single precision throughout, as the positions on screen depend on it.
  const float d = 3.14f / 180.0f;
  const float angle = 2.0f * static_cast<float>(butterflyX) * d;
  const float y = std::sin(angle) * 50.0f + 100.0f;
  return static_cast<int>(std::nearbyint(y));
}

void AnimateCreatures(Kit& kit, MenuState& m) {
  m.animFrame = static_cast<int16_t>((m.animFrame + 1) % 2);
  m.spiderX = static_cast<int16_t>(m.spiderX + m.spiderDX);
  m.spiderY = static_cast<int16_t>(m.spiderY + m.spiderDY);
  m.butterflyX = static_cast<int16_t>(m.butterflyX + m.butterflyDX);

  if (m.spiderX < 1 || m.spiderX > 302) m.spiderDX = static_cast<int16_t>(-m.spiderDX);
  if (m.spiderY < 1 || m.spiderY > 182) m.spiderDY = static_cast<int16_t>(-m.spiderDY);
  if (m.butterflyX < 1 || m.butterflyX > 302) m.butterflyDX = static_cast<int16_t>(-m.butterflyDX);

  const int offset = kFrameStride * m.animFrame;
  kit.PutImage(kSceneLayer, m.spiderX, m.spiderY, m.spiderFrames, offset);
  kit.PutImage(kSceneLayer, m.butterflyX, ButterflyTop(m.butterflyX), m.butterflyFrames, offset);
  // The trail layer is already in this frame, so the pixel shows from the next.
  kit.PutPixel(kTrailLayer, m.spiderX + 8, m.spiderY + 8, kTrailColour);
}

}  // namespace menu
