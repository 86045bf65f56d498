// The built-in font beyond plain ASCII: box drawing that joins from cell to
// cell, shades and half blocks, and accented letters on the right base letter.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/kit/fake_host.h"

namespace kit_test {
namespace {

bool Ink(int code, int x, int y) { return kit::BuiltinFont()[code * 8 + y] & (0x80 >> x); }

// ---- box drawing ----

enum Arm { kNo, kSingle, kDouble };
enum Side { kUp, kDown, kLeft, kRight };
constexpr const char* kSideNames[] = {"up", "down", "left", "right"};

struct BoxChar {
  int code;
  std::array<Arm, 4> arms;  // up, down, left, right
};

constexpr Arm N = kNo, S = kSingle, D = kDouble;
constexpr BoxChar kBoxChars[] = {
    {0xB3, {S, S, N, N}}, {0xB4, {S, S, S, N}}, {0xB5, {S, S, D, N}}, {0xB6, {D, D, S, N}},
    {0xB7, {N, D, S, N}}, {0xB8, {N, S, D, N}}, {0xB9, {D, D, D, N}}, {0xBA, {D, D, N, N}},
    {0xBB, {N, D, D, N}}, {0xBC, {D, N, D, N}}, {0xBD, {D, N, S, N}}, {0xBE, {S, N, D, N}},
    {0xBF, {N, S, S, N}}, {0xC0, {S, N, N, S}}, {0xC1, {S, N, S, S}}, {0xC2, {N, S, S, S}},
    {0xC3, {S, S, N, S}}, {0xC4, {N, N, S, S}}, {0xC5, {S, S, S, S}}, {0xC6, {S, S, N, D}},
    {0xC7, {D, D, N, S}}, {0xC8, {D, N, N, D}}, {0xC9, {N, D, N, D}}, {0xCA, {D, N, D, D}},
    {0xCB, {N, D, D, D}}, {0xCC, {D, D, N, D}}, {0xCD, {N, N, D, D}}, {0xCE, {D, D, D, D}},
    {0xCF, {S, N, D, D}}, {0xD0, {D, N, S, S}}, {0xD1, {N, S, D, D}}, {0xD2, {N, D, S, S}},
    {0xD3, {D, N, N, S}}, {0xD4, {S, N, N, D}}, {0xD5, {N, S, N, D}}, {0xD6, {N, D, N, S}},
    {0xD7, {D, D, S, S}}, {0xD8, {S, S, D, D}}, {0xD9, {S, N, S, N}}, {0xDA, {N, S, N, S}},
};

// The ink along one edge of a glyph as 8 bits, left to right or top to bottom.
int EdgeInk(int code, Side side) {
  int bits = 0;
  for (int i = 0; i < 8; ++i) {
    const bool ink = side == kUp     ? Ink(code, i, 0)
                     : side == kDown ? Ink(code, i, 7)
                     : side == kLeft ? Ink(code, 0, i)
                                     : Ink(code, 7, i);
    bits = (bits << 1) | ink;
  }
  return bits;
}

// Two cells join when the line leaving one meets the line entering the next:
// every line of a kind leaves every character at the same place, up as down
// and left as right, and a side without a line leaves no ink on that edge.
TEST(BuiltinFontBoxes, LinesCrossEachCellEdgeAtTheSamePlaces) {
  std::array<std::array<int, 3>, 2> seen{};  // [vertical?][arm] -> edge ink, 0 = not yet seen
  std::array<std::array<int, 3>, 2> from{};  // the character it was first seen on
  for (const BoxChar& box : kBoxChars) {
    for (const Side side : {kUp, kDown, kLeft, kRight}) {
      const Arm arm = box.arms[side];
      const int edge = EdgeInk(box.code, side);
      if (arm == kNo) {
        EXPECT_EQ(edge, 0) << box.code << " has ink on a side without a line: " << kSideNames[side];
        continue;
      }
      const int axis = side == kUp || side == kDown;
      ASSERT_NE(edge, 0) << box.code << " has no line leaving " << kSideNames[side];
      if (seen[axis][arm] == 0) {
        seen[axis][arm] = edge;
        from[axis][arm] = box.code;
      }
      EXPECT_EQ(edge, seen[axis][arm])
          << box.code << " " << kSideNames[side] << " does not meet " << from[axis][arm];
    }
  }
  for (const int axis : {0, 1})
    EXPECT_NE(seen[axis][kSingle], seen[axis][kDouble]) << "axis " << axis;
}

// The 4-connected pieces of the set cells of a w x h grid: each cell's piece
// (-1 where clear) and how many of the grid's four edges each piece touches.
struct Pieces {
  std::vector<int> of;
  std::vector<int> edges;
};

Pieces FindPieces(const std::vector<bool>& set, int w, int h) {
  Pieces p{std::vector<int>(set.size(), -1), {}};
  for (int start = 0; start < w * h; ++start) {
    if (!set[start] || p.of[start] >= 0) continue;
    const int id = static_cast<int>(p.edges.size());
    bool touches[4] = {};
    std::vector<int> todo = {start};
    p.of[start] = id;
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      const int x = at % w, y = at / w;
      touches[kUp] |= y == 0;
      touches[kDown] |= y == h - 1;
      touches[kLeft] |= x == 0;
      touches[kRight] |= x == w - 1;
      const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (const auto& [nx, ny] : next) {
        if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
        const int n = ny * w + nx;
        if (!set[n] || p.of[n] >= 0) continue;
        p.of[n] = id;
        todo.push_back(n);
      }
    }
    p.edges.push_back(touches[0] + touches[1] + touches[2] + touches[3]);
  }
  return p;
}

// Each stroke of a box character runs from one cell edge to another: a gap in a
// line or a stray dot shows as a piece of ink that reaches fewer than two edges.
TEST(BuiltinFontBoxes, EveryStrokeRunsFromEdgeToEdge) {
  for (const BoxChar& box : kBoxChars) {
    std::vector<bool> ink(64);
    for (int i = 0; i < 64; ++i) ink[i] = Ink(box.code, i % 8, i / 8);
    const Pieces strokes = FindPieces(ink, 8, 8);
    for (size_t k = 0; k < strokes.edges.size(); ++k)
      EXPECT_GE(strokes.edges[k], 2) << box.code << ": stroke " << k;
  }
}

// Frames written as text, the way a program draws them: corners and sides join
// into whole pieces (a double frame is two rings) around the middle cell, whose
// inside cannot leak out.
TEST_F(KitTest, FramesWrittenAsTextClose) {
  struct Frame {
    const char* name;
    const char* rows[3];
    size_t pieces;
  };
  const Frame frames[] = {
      {"single", {"\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"}, 1},
      {"double", {"\xC9\xCD\xBB", "\xBA \xBA", "\xC8\xCD\xBC"}, 2},
      {"double across", {"\xD5\xCD\xB8", "\xB3 \xB3", "\xD4\xCD\xBE"}, 1},
      {"double down", {"\xD6\xC4\xB7", "\xBA \xBA", "\xD3\xC4\xBD"}, 1},
  };
  constexpr int kX = 40, kY = 60;  // the frame's top left; it is 24 pixels square
  for (const Frame& frame : frames) {
    kit.ClearLayer(1);
    for (int r = 0; r < 3; ++r) kit.DrawText(1, frame.rows[r], kX, kY + 8 * r, 15, 0);
    std::vector<bool> ink(24 * 24), paper(24 * 24);
    for (int i = 0; i < 24 * 24; ++i) {
      ink[i] = Px(1, kX + i % 24, kY + i / 24) != 0;
      paper[i] = !ink[i];
    }
    EXPECT_EQ(FindPieces(ink, 24, 24).edges.size(), frame.pieces) << frame.name;
    const Pieces blank = FindPieces(paper, 24, 24);
    EXPECT_EQ(blank.edges[blank.of[11 * 24 + 11]], 0) << frame.name << " leaks";
  }
}

// ---- shades and blocks ----

TEST(BuiltinFontBlocks, ShadesSpreadEvenlyAndHalvesMakeTheFullBlock) {
  // Every aligned 2x2 square of a shade holds the same ink, so a shaded area
  // shows no seams between cells.
  const int shades[][2] = {{0xB0, 1}, {0xB1, 2}, {0xB2, 3}, {0xDB, 4}};
  for (const auto& [code, inkPerSquare] : shades)
    for (int y = 0; y < 8; y += 2)
      for (int x = 0; x < 8; x += 2)
        EXPECT_EQ(Ink(code, x, y) + Ink(code, x + 1, y) + Ink(code, x, y + 1) +
                      Ink(code, x + 1, y + 1),
                  inkPerSquare)
            << code << " at " << x << "," << y;
  // Upper and lower half, left and right half: each the other's exact complement.
  const int halves[][2] = {{0xDF, 0xDC}, {0xDD, 0xDE}};
  for (const auto& [a, b] : halves) {
    int inkA = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        EXPECT_NE(Ink(a, x, y), Ink(b, x, y)) << a << " and " << b << " at " << x << "," << y;
        inkA += Ink(a, x, y);
      }
    EXPECT_EQ(inkA, 32) << a;
  }
}

// ---- accented letters ----

// An accented small letter is its base letter unchanged below an accent that
// is the same on every letter that carries it; the cedilla hangs below.
TEST(BuiltinFontLetters, AccentsSitOnTheirOwnBaseLetter) {
  enum Accent { kAcute, kGrave, kCircumflex, kDiaeresis, kRing, kTilde };
  struct Letter {
    int code;
    char base;
    Accent accent;
  };
  const Letter letters[] = {
      {0x82, 'e', kAcute},      {0xA0, 'a', kAcute},      {0xA1, 'i', kAcute},
      {0xA2, 'o', kAcute},      {0xA3, 'u', kAcute},      {0x85, 'a', kGrave},
      {0x8A, 'e', kGrave},      {0x8D, 'i', kGrave},      {0x95, 'o', kGrave},
      {0x97, 'u', kGrave},      {0x83, 'a', kCircumflex}, {0x88, 'e', kCircumflex},
      {0x8C, 'i', kCircumflex}, {0x93, 'o', kCircumflex}, {0x96, 'u', kCircumflex},
      {0x81, 'u', kDiaeresis},  {0x84, 'a', kDiaeresis},  {0x89, 'e', kDiaeresis},
      {0x8B, 'i', kDiaeresis},  {0x94, 'o', kDiaeresis},  {0x98, 'y', kDiaeresis},
      {0x86, 'a', kRing},       {0xA4, 'n', kTilde},
  };
  const kit::FontData& f = kit::BuiltinFont();
  auto rows = [&](int code, int from, int to) {
    return std::vector<uint8_t>(f.begin() + code * 8 + from, f.begin() + code * 8 + to);
  };
  std::array<std::vector<uint8_t>, 6> marks;
  for (const Letter& l : letters) {
    // The dot of the i gives way to the accent; the rest of every letter stays.
    EXPECT_EQ(rows(l.code, 2, 8), rows(l.base, 2, 8)) << l.code << " is not on " << l.base;
    const std::vector<uint8_t> mark = rows(l.code, 0, 2);
    EXPECT_NE(mark, std::vector<uint8_t>(2, 0)) << l.code << " has no accent";
    if (marks[l.accent].empty()) marks[l.accent] = mark;
    EXPECT_EQ(mark, marks[l.accent]) << l.code << " wears another accent";
  }
  for (size_t a = 0; a < marks.size(); ++a)
    for (size_t b = a + 1; b < marks.size(); ++b) EXPECT_NE(marks[a], marks[b]) << a << b;
  for (const auto& [code, base] : {std::pair{0x80, 'C'}, std::pair{0x87, 'c'}}) {
    EXPECT_EQ(rows(code, 0, 7), rows(base, 0, 7)) << code;
    EXPECT_EQ(f[base * 8 + 7], 0) << base;
    EXPECT_NE(f[code * 8 + 7], 0) << code << " has no cedilla";
  }
}

}  // namespace
}  // namespace kit_test
