// For the tools that draw with the kit's own images (kitsheet, mkicon).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kit/kit.h"

namespace tools {

// Draws an image on the work layer with draw(), grabs (0,0)-(w-1,h-1) and
// clears the layer again, as the game builds its sprites.
template <typename Draw>
std::vector<uint16_t> GrabImage(kit::Kit& kit, int workLayer, int w, int h, Draw draw) {
  std::vector<uint16_t> image(kit::Kit::ImageSize(0, 0, w - 1, h - 1) + 1);
  draw();
  kit.GetImage(workLayer, 0, 0, w - 1, h - 1, image);
  kit.ClearLayer(workLayer);
  return image;
}

}  // namespace tools
