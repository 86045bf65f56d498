// Grabbing and drawing Sprites, and the two collision tests.
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/kit/kit.h"
#include "platform/kit/kit_sprite.h"

namespace kit {

namespace {

// cos(2 pi a / 256) * 256, rounded: 256 steps per turn, 256 = 1.0.
const std::array<int, 256>& CosTable() {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    for (int a = 0; a < 256; ++a)
      t[a] = static_cast<int>(std::lround(std::cos(a * 6.283185307179586 / 256.0) * 256.0));
    return t;
  }();
  return table;
}

// Writes one Sprite pixel at (x, y), which the caller has clipped.
inline void PutClipped(uint8_t* p, int x, int y, uint8_t v, bool solid) {
  if (solid || v != 0) p[y * kScreenWidth + x] = v;
}

}  // namespace

int Kit::ImageSize(int x1, int y1, int x2, int y2) { return (x2 - x1 + 1) * (y2 - y1 + 1) + 4; }

// Not clipped: the caller keeps the rectangle on the layer and the array big
// enough. A call that does not is refused rather than reading or writing
// outside the layer or the array.
void Kit::GetImage(int layer, int x1, int y1, int x2, int y2, std::span<uint16_t> array,
                   int offset) const {
  const uint8_t* p = draw_.Pixels(layer);
  const bool onLayer = x1 >= 0 && y1 >= 0 && x2 < kScreenWidth && y2 < kScreenHeight &&
                       x1 <= x2 && y1 <= y2;
  assert(onLayer && "GetImage rectangle off the layer");
  if (!p || !onLayer || offset < 0) return;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const size_t need = static_cast<size_t>(offset) + static_cast<size_t>(w * h) + 4;
  assert(need <= array.size() * 2 && "GetImage array too small");
  if (need > array.size() * 2) return;
  uint8_t* out = reinterpret_cast<uint8_t*>(array.data()) + offset;
  const int widthWord = w * 8, height = h;
  out[0] = static_cast<uint8_t>(widthWord & 0xFF);
  out[1] = static_cast<uint8_t>((widthWord >> 8) & 0xFF);
  out[2] = static_cast<uint8_t>(height & 0xFF);
  out[3] = static_cast<uint8_t>((height >> 8) & 0xFF);
  for (int y = 0; y < h; ++y)
    std::memcpy(out + 4 + y * w, p + (y1 + y) * kScreenWidth + x1, static_cast<size_t>(w));
}

void Kit::PutImage(int layer, int x, int y, std::span<const uint16_t> array, int offset) {
  uint8_t* p = draw_.Pixels(layer);
  const SpriteView s = ViewSprite(array, offset);
  if (!p || s.Empty()) return;
  const ClipBox box = draw_.WriteBox();
  const int c0 = std::max(0, box.x1 - x), c1 = std::min(s.width - 1, box.x2 - x);
  const int r0 = std::max(0, box.y1 - y), r1 = std::min(s.height - 1, box.y2 - y);
  const bool solid = draw_.putMode == kPutSolid;
  for (int r = r0; r <= r1; ++r) {
    if (c1 < c0) break;
    const uint8_t* src = s.pixels + r * s.width + c0;
    uint8_t* dst = p + (y + r) * kScreenWidth + x + c0;
    const int n = c1 - c0 + 1;
    if (solid) {
      std::memcpy(dst, src, static_cast<size_t>(n));
    } else {
      for (int c = 0; c < n; ++c)
        if (src[c]) dst[c] = src[c];
    }
  }
}

// Not clipped: the caller keeps the image on the layer. An image that strays
// off it loses the stray part instead of being written outside the layer.
void Kit::PutImageFast(int layer, int x, int y, std::span<const uint16_t> array, int offset) {
  uint8_t* p = draw_.Pixels(layer);
  const SpriteView s = ViewSprite(array, offset);
  if (!p || s.Empty()) return;
  assert(x >= 0 && y >= 0 && x + s.width <= kScreenWidth && y + s.height <= kScreenHeight &&
         "PutImageFast off the layer");
  const int c0 = std::max(0, -x), c1 = std::min(s.width - 1, kScreenWidth - 1 - x);
  const int r0 = std::max(0, -y), r1 = std::min(s.height - 1, kScreenHeight - 1 - y);
  if (c1 < c0) return;
  for (int r = r0; r <= r1; ++r)
    std::memcpy(p + (y + r) * kScreenWidth + x + c0, s.pixels + r * s.width + c0,
                static_cast<size_t>(c1 - c0 + 1));
}

void Kit::PutImageScaled(int layer, int x, int y, std::span<const uint16_t> array, int offset,
                         int newWidth, int newHeight) {
  uint8_t* p = draw_.Pixels(layer);
  const SpriteView s = ViewSprite(array, offset);
  if (!p || s.Empty() || newWidth <= 0 || newHeight <= 0) return;
  const int64_t sx = 128LL * s.width / newWidth, sy = 128LL * s.height / newHeight;
  const ClipBox box = draw_.WriteBox();
  const int c0 = std::max(0, box.x1 - x), c1 = std::min(newWidth - 1, box.x2 - x);
  const int r0 = std::max(0, box.y1 - y), r1 = std::min(newHeight - 1, box.y2 - y);
  const bool solid = draw_.putMode == kPutSolid;
  for (int i = r0; i <= r1; ++i) {
    const int sr = static_cast<int>(i * sy / 128);
    for (int j = c0; j <= c1; ++j)
      PutClipped(p, x + j, y + i, s.At(static_cast<int>(j * sx / 128), sr), solid);
  }
}

// Each destination pixel looks up its source by turning its offset from the
// centre back by the angle (8.8 fixed point) and scaling it by 100 / zoom.
void Kit::PutImageRotated(int layer, int x, int y, std::span<const uint16_t> array, int offset,
                          int angle, int zoom) {
  uint8_t* p = draw_.Pixels(layer);
  const SpriteView s = ViewSprite(array, offset);
  if (!p || s.Empty() || zoom <= 0) return;
  const int64_t cs = CosTable()[angle & 255], sn = CosTable()[(angle - 64) & 255];
  const int cx = s.width / 2, cy = s.height / 2;
  const ClipBox box = draw_.WriteBox();
  const int c0 = std::max(0, box.x1 - x), c1 = std::min(s.width - 1, box.x2 - x);
  const int r0 = std::max(0, box.y1 - y), r1 = std::min(s.height - 1, box.y2 - y);
  const bool solid = draw_.putMode == kPutSolid;
  for (int r = r0; r <= r1; ++r) {
    const int64_t oy = r - cy;
    // The turned source point before the zoom, a step of (cs, -sn) a column.
    int64_t du = (c0 - cx) * cs + oy * sn;
    int64_t dv = oy * cs - (c0 - cx) * sn;
    for (int c = c0; c <= c1; ++c, du += cs, dv -= sn) {
      // At 100% (the game's only zoom) the division changes nothing: skip it.
      const int64_t u = (zoom == 100 ? du : du * 100 / zoom) >> 8;
      const int64_t v = (zoom == 100 ? dv : dv * 100 / zoom) >> 8;
      const int64_t su = cx + u, sv = cy + v;
      if (su < 0 || su >= s.width || sv < 0 || sv >= s.height) continue;
      PutClipped(p, x + c, y + r, s.At(static_cast<int>(su), static_cast<int>(sv)), solid);
    }
  }
}

int Kit::ImagesCollide(int x1, int y1, std::span<const uint16_t> sprite1, int x2, int y2,
                       std::span<const uint16_t> sprite2) const {
  const SpriteView a = ViewSprite(sprite1, 0), b = ViewSprite(sprite2, 0);
  if (a.Empty() || b.Empty()) return kNo;
  if (!(x1 < x2 + b.width && x2 < x1 + a.width && y1 < y2 + b.height && y2 < y1 + a.height))
    return kNo;
  if (!draw_.pixelCollisions) return kYes;
  const int left = std::max(x1, x2), right = std::min(x1 + a.width, x2 + b.width);
  const int top = std::max(y1, y2), bottom = std::min(y1 + a.height, y2 + b.height);
  for (int yy = top; yy < bottom; ++yy)
    for (int xx = left; xx < right; ++xx)
      if (a.At(xx - x1, yy - y1) && b.At(xx - x2, yy - y2)) return kYes;
  return kNo;
}

int Kit::ImageHitsLayer(int layer, int x, int y, std::span<const uint16_t> sprite) const {
  const uint8_t* p = draw_.Pixels(layer);
  const SpriteView s = ViewSprite(sprite, 0);
  if (!p || s.Empty()) return 0;
  const ClipBox box = draw_.WriteBox();
  const int c0 = std::max(0, box.x1 - x), c1 = std::min(s.width - 1, box.x2 - x);
  const int r0 = std::max(0, box.y1 - y), r1 = std::min(s.height - 1, box.y2 - y);
  for (int r = r0; r <= r1; ++r) {
    if (c1 < c0) break;
    const uint8_t* src = s.pixels + r * s.width + c0;
    const uint8_t* under = p + (y + r) * kScreenWidth + x + c0;
    for (int c = 0; c <= c1 - c0; ++c)
      if (src[c] && under[c]) return under[c];
  }
  return 0;
}

}  // namespace kit
