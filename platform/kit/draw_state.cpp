/*
 * Puts the whole drawing state back to its starting values.
 */
#include "platform/kit/draw_state.h"

#include <cstddef>

namespace kit {

void DrawState::Reset(int layerCount) {
  if (layerCount < 0) layerCount = 0;
  // One more than asked for, the screen: Reset(0) leaves layer 0 alone, Reset(3) gives 0 to 3.
  layers.assign(static_cast<size_t>(layerCount) + 1, Layer{});
  palette.fill(0);
  clip = ClipBox{};
  putMode = kPutTransparent;
  pixelCollisions = false;
  for (BlendMap& map : blendMaps) map = BlendMap{};
  font = BuiltinFont();
  textStyle = 0;
  textBackground = 0;
  textSpacing = 0;
  fillStack.resize(kFillStackSize);
  discard.fill(0);
}

}  // namespace kit
