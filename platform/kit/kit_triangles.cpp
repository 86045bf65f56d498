// Filled, shaded and blended triangles, drawn row by row inside the clip box.
#include <algorithm>
#include <cstdint>

#include "platform/kit/kit.h"

namespace kit {

namespace {

// A vertex in pixels with a whole-number colour. FillTriangle and BlendTriangle pass 0 and ignore
// the interpolated value.
struct Corner {
  int x, y, c;
};

constexpr int64_t kOne = 65536;  // 16.16 fixed point
// Rounds to the nearest whole number, halves upwards: 2.5 gives 3 and -2.5 gives -2.
int Round16(int64_t v) { return static_cast<int>((v + kOne / 2) >> 16); }

// The 16.16 position (and colour) on edge a-b at row y, a.y <= y <= b.y.
void OnEdge(const Corner& a, const Corner& b, int y, int64_t& x, int64_t& c) {
  // A level edge has no height to divide by, so its first corner stands for it. A flat-bottomed
  // triangle gets here on its last row.
  if (b.y == a.y) {
    x = a.x * kOne;
    c = a.c * kOne;
    return;
  }
  const int64_t t = y - a.y, n = b.y - a.y;
  // Multiplying before dividing keeps the fraction, and 64 bits make room for it: from x 10 to 13
  // over two rows, the middle row gives 11.5.
  x = a.x * kOne + (static_cast<int64_t>(b.x - a.x) * kOne * t) / n;
  c = a.c * kOne + (static_cast<int64_t>(b.c - a.c) * kOne * t) / n;
}

// Calls span(y, x, colour16) for every pixel of the triangle inside box,
// colour16 being the interpolated colour in 16.16.
template <typename Span>
void ScanTriangle(Corner p, Corner q, Corner r, const ClipBox& box, Span span) {
  // Three swaps sort the corners by y, each colour moving with its corner; OnEdge relies on this
  // order.
  if (q.y < p.y) std::swap(p, q);
  if (r.y < p.y) std::swap(p, r);
  if (r.y < q.y) std::swap(q, r);
  // A triangle wholly above or below the box leaves yStart past yEnd, and nothing is drawn.
  const int yStart = std::max(p.y, box.y1), yEnd = std::min(r.y, box.y2);
  for (int y = yStart; y <= yEnd; ++y) {
    int64_t xLong, cLong, xShort, cShort;
    // The edge p-r crosses every row; the other side follows p-q down to q's row, then q-r.
    OnEdge(p, r, y, xLong, cLong);
    if (y < q.y)
      OnEdge(p, q, y, xShort, cShort);
    else
      OnEdge(q, r, y, xShort, cShort);
    if (p.y == r.y) {  // all corners on one row: the span covers them all
      // OnEdge alone would miss r here: corners at x 5, 9 and 20 would end the span at 9.
      const Corner* lo = &p;
      const Corner* hi = &p;
      for (const Corner* k : {&q, &r}) {
        if (k->x < lo->x) lo = k;
        if (k->x > hi->x) hi = k;
      }
      xLong = lo->x * kOne, cLong = lo->c * kOne;
      xShort = hi->x * kOne, cShort = hi->c * kOne;
    }
    // The middle corner may lie on either side of the long edge.
    if (xShort < xLong) {
      std::swap(xShort, xLong);
      std::swap(cShort, cLong);
    }
    const int left = Round16(xLong), right = Round16(xShort);
    // Colour change per pixel: 0 at x 10 to 100 at x 14 steps by 25. A one-pixel span has no
    // distance to divide by.
    const int64_t step = right > left ? (cShort - cLong) / (right - left) : 0;
    const int from = std::max(left, box.x1), to = std::min(right, box.x2);
    // Columns cut off on the left still advance the colour, so clipping does not shift the
    // shading.
    int64_t c = cLong + step * (from - left);
    for (int x = from; x <= to; ++x, c += step) span(y, x, c);
  }
}

int ColourOf(int64_t c16) { return std::clamp(Round16(c16), 0, 255); }

}  // namespace

void Kit::FillTriangle(int layer, int x1, int y1, int x2, int y2, int x3, int y3, int colour) {
  uint8_t* p = draw_.Pixels(layer);
  if (!p) return;
  const auto c = static_cast<uint8_t>(colour);
  // The lambda writes without a bounds check, so the box must lie within the layer.
  ScanTriangle({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0}, draw_.WriteBox(),
               [&](int y, int x, int64_t) { p[y * kScreenWidth + x] = c; });
}

void Kit::ShadeTriangle(int layer, int x1, int y1, int c1, int x2, int y2, int c2, int x3,
                        int y3, int c3) {
  uint8_t* p = draw_.Pixels(layer);
  if (!p) return;
  ScanTriangle({x1, y1, c1}, {x2, y2, c2}, {x3, y3, c3}, draw_.WriteBox(),
               [&](int y, int x, int64_t c16) {
                 // Corner colours are not limited on the way in; clamping stops 256 from wrapping
                 // to 0 in the byte.
                 p[y * kScreenWidth + x] = static_cast<uint8_t>(ColourOf(c16));
               });
}

void Kit::BlendTriangle(int layer, int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                        int map) {
  uint8_t* p = draw_.Pixels(layer);
  // Maps are numbered from 1, and one that was not created draws nothing.
  if (!p || map < 1 || map > kBlendMaps || !draw_.blendMaps[map].exists) return;
  const BlendMap& m = draw_.blendMaps[map];
  const auto c = static_cast<uint8_t>(colour);
  const bool inRange = colour >= m.first && colour <= m.last;
  // Each foreground colour owns 256 results, one per background: with first 16, colour 18 starts
  // at 512. A colour outside the map is drawn solid.
  const uint8_t* entries = inRange ? m.entries.data() + (colour - m.first) * 256 : nullptr;
  ScanTriangle({x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0}, draw_.WriteBox(),
               [&](int y, int x, int64_t) {
                 uint8_t& px = p[y * kScreenWidth + x];
                 px = entries ? entries[px] : c;
               });
}

int Kit::CreateBlendMap(int map, int first, int last) {
  if (map < 1 || map > kBlendMaps || first < 0 || last > 255 || first > last) {
    return SetLastError(kErrBadFormat);
  }
  BlendMap& m = draw_.blendMaps[map];
  m.exists = true;
  m.first = first;
  m.last = last;
  m.entries.assign(static_cast<size_t>(last - first + 1) * 256, 0);
  // Every result starts as the foreground itself, so a new map draws solid until SetBlendEntry
  // changes it. Creating a map again discards its earlier entries.
  for (int f = first; f <= last; ++f)
    std::fill_n(m.entries.begin() + (f - first) * 256, 256, static_cast<uint8_t>(f));
  return 0;
}

void Kit::SetBlendEntry(int map, int foreground, int background, int result) {
  if (map < 1 || map > kBlendMaps) return;
  BlendMap& m = draw_.blendMaps[map];
  if (!m.exists || foreground < m.first || foreground > m.last || background < 0 ||
      background > 255)
    return;
  m.entries[(foreground - m.first) * 256 + background] = static_cast<uint8_t>(result);
}

}  // namespace kit
