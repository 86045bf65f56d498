// Pixels, lines, boxes, ellipses and the flood fill.
#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "platform/kit/kit.h"

namespace kit {

namespace {

bool OnLayer(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// Clipped plot shared by the outline operations.
void Plot(DrawState& d, uint8_t* p, int x, int y, int colour) {
  if (d.InClip(x, y)) p[y * kScreenWidth + x] = static_cast<uint8_t>(colour);
}

}  // namespace

void Kit::PutPixel(int layer, int x, int y, int colour) {
  uint8_t* p = draw_.Pixels(layer);
  if (p) Plot(draw_, p, x, y, colour);
}

int Kit::GetPixel(int layer, int x, int y) const {
  const uint8_t* p = draw_.Pixels(layer);
  assert(OnLayer(x, y) && "GetPixel off the layer");
  if (!p || !OnLayer(x, y)) return 0;
  return p[y * kScreenWidth + x];
}

void Kit::DrawLine(int layer, int x1, int y1, int x2, int y2, int colour) {
  uint8_t* p = draw_.Pixels(layer);
  if (!p) return;
  if (y1 == y2) {
    // A row (the game draws several every frame) is one clipped run.
    const ClipBox b = draw_.WriteBox();
    const int from = std::max(std::min(x1, x2), b.x1), to = std::min(std::max(x1, x2), b.x2);
    if (y1 >= b.y1 && y1 <= b.y2 && from <= to) {
      std::memset(p + y1 * kScreenWidth + from, colour, to - from + 1);
    }
    return;
  }
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    Plot(draw_, p, x, y, colour);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Not clipped: the caller keeps the box on the layer. A box that strays off
// it loses the stray pixels instead of writing outside the layer.
void Kit::DrawBox(int layer, int x1, int y1, int x2, int y2, int colour) {
  uint8_t* p = draw_.Pixels(layer);
  assert(OnLayer(x1, y1) && OnLayer(x2, y2) && "DrawBox off the layer");
  if (!p) return;
  const auto c = static_cast<uint8_t>(colour);
  auto row = [&](int y) {
    if (y < 0 || y >= kScreenHeight) return;
    for (int x = x1 < 0 ? 0 : x1; x <= x2 && x < kScreenWidth; ++x) p[y * kScreenWidth + x] = c;
  };
  row(y1);
  for (int y = y1 + 1; y < y2; ++y) {
    if (y < 0 || y >= kScreenHeight) continue;
    if (x1 >= 0 && x1 < kScreenWidth) p[y * kScreenWidth + x1] = c;
    if (x2 >= 0 && x2 < kScreenWidth) p[y * kScreenWidth + x2] = c;
  }
  if (y2 > y1) row(y2);
}

void Kit::FillBox(int layer, int x1, int y1, int x2, int y2, int colour) {
  uint8_t* p = draw_.Pixels(layer);
  assert(OnLayer(x1, y1) && OnLayer(x2, y2) && "FillBox off the layer");
  if (!p) return;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > kScreenWidth - 1) x2 = kScreenWidth - 1;
  if (y2 > kScreenHeight - 1) y2 = kScreenHeight - 1;
  const auto c = static_cast<uint8_t>(colour);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p[y * kScreenWidth + x] = c;
}

void Kit::DrawEllipse(int layer, int x, int y, int rx, int ry, int colour) {
  uint8_t* p = draw_.Pixels(layer);
  if (!p) return;
  auto plot = [&](long long px, long long py) {
    if (px >= draw_.clip.x1 && px <= draw_.clip.x2 && py >= draw_.clip.y1 &&
        py <= draw_.clip.y2)
      Plot(draw_, p, static_cast<int>(px), static_cast<int>(py), colour);
  };
  if (rx == 0) {
    for (long long i = -ry; i <= ry; ++i) plot(x, y + i);
    return;
  }
  if (ry == 0) {
    for (long long i = -rx; i <= rx; ++i) plot(x + i, y);
    return;
  }
  // The same stepping serves both orientations: "major" is the longer radius,
  // and swap exchanges the axes when plotting.
  const bool swap = rx < ry;
  const long long major = swap ? ry : rx, minor = swap ? rx : ry;
  auto plot4 = [&](long long j, long long i) {
    if (swap) {
      plot(x + i, y + j), plot(x - i, y + j), plot(x + i, y - j), plot(x - i, y - j);
    } else {
      plot(x + j, y + i), plot(x - j, y + i), plot(x + j, y - i), plot(x - j, y - i);
    }
  };
  const long long a = major * major;
  long long h = -(a / 2), l = a, s = 0, j = 0;
  const long long m = a / minor;
  for (long long i = minor; i >= 1; --i) {
    if (h > 0) {
      plot4(j, i);
    } else {
      do {
        plot4(j, i);
        s += minor;
        ++j;
        h += s;
      } while (h <= 0);
    }
    l -= m;
    h -= l;
  }
  if (swap) {
    plot(x, y + j), plot(x, y - j);
  } else {
    plot(x + j, y), plot(x - j, y);
  }
}

// Runs of the seed colour, found with an explicit stack in the state's
// preallocated work space; a fill of any size never recurses or allocates.
void Kit::FloodFill(int layer, int x, int y, int colour) {
  uint8_t* p = draw_.Pixels(layer);
  if (!p || !draw_.InClip(x, y)) return;
  const auto c = static_cast<uint8_t>(colour);
  const uint8_t seed = p[y * kScreenWidth + x];
  if (seed == c) return;
  if (draw_.fillStack.size() < static_cast<size_t>(kFillStackSize))
    draw_.fillStack.resize(kFillStackSize);
  const ClipBox box = draw_.WriteBox();
  uint32_t* stack = draw_.fillStack.data();
  size_t top = 0;
  stack[top++] = static_cast<uint32_t>(y * kScreenWidth + x);
  while (top > 0) {
    const uint32_t at = stack[--top];
    if (p[at] != seed) continue;
    const int py = static_cast<int>(at) / kScreenWidth, px = static_cast<int>(at) % kScreenWidth;
    uint8_t* row = p + py * kScreenWidth;
    int left = px, right = px;
    while (right + 1 <= box.x2 && row[right + 1] == seed) ++right;
    while (left - 1 >= box.x1 && row[left - 1] == seed) --left;
    for (int k = left; k <= right; ++k) row[k] = c;
    for (const int ny : {py - 1, py + 1}) {
      if (ny < box.y1 || ny > box.y2) continue;
      const uint8_t* next = p + ny * kScreenWidth;
      // One point per run of the seed colour next to the recoloured run.
      for (int k = left; k <= right; ++k) {
        if (next[k] == seed && (k == left || next[k - 1] != seed))
          stack[top++] = static_cast<uint32_t>(ny * kScreenWidth + k);
      }
    }
  }
}

}  // namespace kit
