// Whole-layer operations and the layer accessors.
#include <cstring>

#include "platform/kit/kit.h"

namespace kit {

namespace {

// The select is written without a branch so the compiler turns it into
// vector compares and blends: this runs several times in every frame. On
// x86-64 a second, 32-byte-wide copy is picked at load time where the
// processor has it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define KIT_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define KIT_WIDE_VECTORS
#endif

KIT_WIDE_VECTORS void CopyNonZero(const uint8_t* __restrict src, uint8_t* __restrict dst) {
  for (int i = 0; i < kLayerBytes; ++i) {
    const uint8_t s = src[i];
    const uint8_t keep = static_cast<uint8_t>(-static_cast<int>(s == 0));
    dst[i] = static_cast<uint8_t>((dst[i] & keep) | s);
  }
}

const Layer& EmptyLayer() {
  static const Layer empty{};
  return empty;
}

}  // namespace

void Kit::CopyLayer(int src, int dst) {
  const uint8_t* s = draw_.Pixels(src);
  uint8_t* d = draw_.Pixels(dst);
  if (!s || !d || s == d) return;
  std::memcpy(d, s, kLayerBytes);
}

void Kit::CopyLayerTransparent(int src, int dst) {
  const uint8_t* s = draw_.Pixels(src);
  uint8_t* d = draw_.Pixels(dst);
  if (!s || !d || s == d) return;
  CopyNonZero(s, d);
}

void Kit::ClearLayer(int layer) {
  uint8_t* d = draw_.Pixels(layer);
  if (d) std::memset(d, 0, kLayerBytes);
}

const Layer& Kit::LayerData(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(draw_.layers.size())) return EmptyLayer();
  return draw_.layers[layer];
}

Layer& Kit::MutableLayer(int layer) {
  if (layer < 0 || layer >= static_cast<int>(draw_.layers.size())) return draw_.discard;
  return draw_.layers[layer];
}

int Kit::LayerCount() const {
  return draw_.layers.empty() ? 0 : static_cast<int>(draw_.layers.size()) - 1;
}

void Kit::SetClipBox(int x1, int y1, int x2, int y2) {
  draw_.clip.x1 = x1 < x2 ? x1 : x2;
  draw_.clip.x2 = x1 < x2 ? x2 : x1;
  draw_.clip.y1 = y1 < y2 ? y1 : y2;
  draw_.clip.y2 = y1 < y2 ? y2 : y1;
}

void Kit::SetPutMode(int mode) { draw_.putMode = mode == kPutTransparent ? kPutTransparent : kPutSolid; }

void Kit::SetCollisionMode(int mode) { draw_.pixelCollisions = mode != 0; }

}  // namespace kit
