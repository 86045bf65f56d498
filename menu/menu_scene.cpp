// One menu frame: background, creatures, items, translucent pointer.
#include "menu/menu_procedures.h"

namespace menu {

void DrawMenuScene(Kit& kit, MenuState& m) {
  // The fresh background wipes the last frame's creatures and items but keeps the trail.
  kit.CopyLayer(kTrailLayer, kSceneLayer);
  AnimateCreatures(kit, m);
  kit.CopyLayerTransparent(kItemLayer, kSceneLayer);
  // Sampled once per frame: HoverTest and ActOnClick use these values, so they judge the position
  // at which the pointer was drawn.
  m.pointerX = static_cast<int16_t>(kit.MouseX());
  m.pointerY = static_cast<int16_t>(kit.MouseY());
  kit.CopyLayer(kSceneLayer, kPointerLayer);
  const int x = m.pointerX, y = m.pointerY;
  kit.BlendTriangle(kPointerLayer, x, y, x + 16, y + 5, x + 9, y + 14, kPointerColour, kBlendMap);
  kit.CopyLayer(kPointerLayer, kScreen);
}

}  // namespace menu
