/*
 * Paints fonts, creatures, logo frames and levels onto one indexed canvas and saves it as a PNG.
 * The four Draw functions share the canvas and a running y: each starts at the y it is given and
 * moves it past its own block. They also share one palette of 256 colours, filled in order of
 * first use, so what is drawn early gets exact colours and later parts may have to take the
 * nearest.
 */
#include "tools/mkdata/contact_sheet.h"

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/formats/png_writer.h"
#include "tools/mkdata/font_source.h"
#include "tools/mkdata/level_source.h"
#include "tools/mkdata/logo.h"
#include "tools/mkdata/pixel_art.h"

namespace mkdata {

namespace {

// The blocks end at 8 + 4 * 78 + 84 + 424 + 608 = 1436, which leaves 24 rows spare. A block that
// grows beyond the height is cut off by Put without an error, so adjust this along with the
// layout.
constexpr int kWidth = 1000, kHeight = 1460;

// An indexed canvas whose palette collects the colours as they are used, so
// pictures with different palettes can share one sheet.
struct Canvas {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kWidth * kHeight), 0);
  kit::Palette palette{};
  // Black is entered at 0 from the start, matching the zeroed palette and pixels. The map's size
  // is thus the next free index, and the first new colour gets 1.
  std::map<uint32_t, int> indexOf{{0, 0}};

  int Colour(int r, int g, int b) {
    // One byte for each channel, so (63, 50, 30) becomes 0x3F321E. Channels must lie in 0..255 or
    // different colours could share a key.
    uint32_t key = static_cast<uint32_t>(r << 16 | g << 8 | b);
    auto it = indexOf.find(key);
    if (it != indexOf.end()) return it->second;
    int next = static_cast<int>(indexOf.size());
    if (next > 255) {  // full: the nearest colour already there
      // The start distance is above the largest possible one, 3 * 255 * 255 = 195075, so an entry
      // is always found. On a tie the lower index stays. The match isn't stored in indexOf, so the
      // search is repeated at each request for that colour.
      int best = 0, bestDistance = 1 << 30;
      for (int i = 0; i < 256; ++i) {
        int dr = palette[3 * i] - r, dg = palette[3 * i + 1] - g, db = palette[3 * i + 2] - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) bestDistance = d, best = i;
      }
      return best;
    }
    palette[3 * next] = static_cast<uint8_t>(r);
    palette[3 * next + 1] = static_cast<uint8_t>(g);
    palette[3 * next + 2] = static_cast<uint8_t>(b);
    indexOf[key] = next;
    return next;
  }
  int Colour(const kit::Palette& p, int entry) { return Colour(p[3 * entry], p[3 * entry + 1], p[3 * entry + 2]); }
  // Points outside the canvas are dropped here, which is why Fill and Text do no clipping of their
  // own.
  void Put(int x, int y, int index) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) pixels[static_cast<size_t>(y * kWidth + x)] = static_cast<uint8_t>(index);
  }
  void Fill(int x0, int y0, int w, int h, int index) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Put(x, y, index);
  }
  // Text the way the kit draws it (no style), scaled by an integer.
  int Text(const FontBytes& font, std::string_view text, int x, int y, int index, int scale) {
    // Read as unsigned char so that codes above 127 don't become negative indexes into the font.
    for (unsigned char c : text) {
      for (int r = 0; r < font[2304]; ++r)
        for (int k = 0; k < 8; ++k)
          if (font[8 * c + r] & (0x80 >> k)) Fill(x + k * scale, y + r * scale, scale, scale, index);
      // The advance comes from the width table, not from the 8 cells drawn, so a glyph narrower
      // than 8 may have ink under the next one.
      x += font[2048 + c] * scale;
    }
    return x;
  }
};

void DrawFonts(Canvas& sheet, const std::string& dir, int& y) {
  const char* faces[] = {"voltrane", "thin2", "volt2", "voledit"};
  const char* samples[] = {"Score 12345  Lives 5  Level 20  L N S $ P G D F B T M I",
                           "NEW GAME  INSTRUCTION  Press any key ...",
                           "L additional life   $ some extra points   M multiball",
                           "1 2 3 4 5 6 7   level.dat"};
  int label = sheet.Colour(40, 40, 40), ink = sheet.Colour(63, 63, 63), accent = sheet.Colour(63, 50, 30);
  for (int f = 0; f < 4; ++f) {
    FontBytes font = BuildFont(ReadSourceText(dir + "/fonts/" + faces[f] + ".txt"));
    // The printable characters are split in two lines: 48 glyphs at 8 pixels and scale 2 take 768
    // of the 1000 pixels.
    std::string first, second;
    for (int c = 32; c < 80; ++c) first += static_cast<char>(c);
    for (int c = 80; c < 127; ++c) second += static_cast<char>(c);
    sheet.Text(font, std::string(faces[f]) + ".fnt", 8, y, label, 2);
    sheet.Text(font, first, 8, y + 18, ink, 2);
    sheet.Text(font, second, 8, y + 36, ink, 2);
    sheet.Text(font, samples[f], 8, y + 54, accent, 2);
    // The last line starts at 54 and is at most 8 * 2 = 16 high, so 78 leaves a gap of 8 before
    // the next face.
    y += 78;
  }
}

void DrawCreatures(Canvas& sheet, const std::string& dir, int& y) {
  PixelArt spider = BuildPixelArt(ReadSourceText(dir + "/creatures/spider.txt"));
  PixelArt butterfly = BuildPixelArt(ReadSourceText(dir + "/creatures/butfly.txt"));
  const int scale = 4;
  int x = 8;
  int frameBox = sheet.Colour(10, 10, 20);
  for (const PixelArt* art : {&spider, &butterfly}) {
    for (int frame = 0; frame < 2; ++frame) {
      sheet.Fill(x - 2, y - 2, 17 * scale + 4, 17 * scale + 4, frameBox);
      sheet.Fill(x, y, 17 * scale, 17 * scale, 0);
      for (int py = 0; py < 17; ++py)
        for (int px = 0; px < 17; ++px) {
          // Frames are 17 wide but start 16 apart, so column 16 is both the last of frame 0 and
          // the first of frame 1. The art must be at least 33 by 17, as no size is checked here.
          int v = art->pixels[static_cast<size_t>(py * art->width + 16 * frame + px)];
          // Value 0 is left unpainted. The spider is coloured from the butterfly's palette too, so
          // both look up their values in the same colours.
          if (v) sheet.Fill(x + px * scale, y + py * scale, scale, scale, sheet.Colour(butterfly.palette, v));
        }
      x += 17 * scale + 16;
    }
    x += 24;
  }
  // Both creatures at their real size, over the menu's black.
  for (int frame = 0; frame < 2; ++frame)
    for (const PixelArt* art : {&spider, &butterfly})
      for (int py = 0; py < 17; ++py)
        for (int px = 0; px < 17; ++px) {
          int v = art->pixels[static_cast<size_t>(py * art->width + 16 * frame + px)];
          if (v) sheet.Put(x + px, y + py + (art == &butterfly ? 24 : 0), sheet.Colour(butterfly.palette, v));
        }
  y += 17 * scale + 16;
}

void DrawLogo(Canvas& sheet, const std::string& dir, int& y) {
  Logo logo = BuildLogo(ReadSourceText(dir + "/logo/logo.txt"));
  FontBytes prompt = BuildFont(ReadSourceText(dir + "/fonts/thin2.txt"));
  int last = static_cast<int>(logo.frames.size()) - 1;
  const int picks[6] = {6, 14, 26, 38, 44, last};
  for (int i = 0; i < 6; ++i) {
    // A logo shorter than a pick shows its last frame again instead of reading past the end. There
    // must be at least one frame, or last would be -1.
    const formats::FliFrame& frame = logo.frames[static_cast<size_t>(std::min(picks[i], last))];
    // Three frames to a row: i = 4 lands at x = 8 + 328 = 336 and y + 208.
    int x0 = 8 + (i % 3) * 328, y0 = y + (i / 3) * 208;
    for (int py = 0; py < kit::kScreenHeight; ++py)
      for (int px = 0; px < kit::kScreenWidth; ++px)
        sheet.Put(x0 + px, y0 + py, sheet.Colour(frame.palette, frame.pixels[static_cast<size_t>(py * 320 + px)]));
    if (i == 5) {  // the prompt the intro prints over the last frame
      std::string text = "Press any key ...";
      int w = 0;
      // The width is summed first to centre the text: a prompt 100 pixels wide starts (320 - 100)
      // / 2 = 110 into the frame.
      for (unsigned char c : text) w += prompt[2048 + c];
      sheet.Text(prompt, text, x0 + (320 - w) / 2, y0 + 150, sheet.Colour(frame.palette, kPromptColour), 1);
    }
  }
  y += 2 * 208 + 8;
}

void DrawLevels(Canvas& sheet, const std::string& dir, int& y) {
  kit::Palette game{};
  for (int s = 1; s <= 5; ++s) {
    // Shade s of brick kind k goes to entry s + 5 * k, with brightness rising from 23 to 63. Kind
    // 0 fills entries 1 to 5 and kind 6 entries 31 to 35; the lookup 5 * k + j + 1 below depends
    // on this layout.
    int v = 10 * s + 13;
    const int channels[7][3] = {{v, 0, 0}, {0, v, 0}, {0, 0, v}, {v, v, 0}, {0, v, v}, {v, 0, v}, {v, v, v}};
    for (int k = 0; k < 7; ++k)
      for (int c = 0; c < 3; ++c) game[3 * (s + 5 * k) + c] = static_cast<uint8_t>(channels[k][c]);
  }
  FontBytes font = BuildFont(ReadSourceText(dir + "/fonts/voledit.txt"));
  int field = sheet.Colour(0, 7, 0), wall = sheet.Colour(63, 4, 4), label = sheet.Colour(50, 50, 0);
  for (int n = 1; n <= 20; ++n) {
    level_file::Field level = BuildLevel(ReadSourceText(dir + "/levels/vol" + std::to_string(n) + ".txt"));
    int x0 = 8 + ((n - 1) % 5) * 198, y0 = y + ((n - 1) / 5) * 152;
    sheet.Fill(x0, y0, 194, 132, wall);
    // One pixel of wall stays visible on each side. The cells take 12 * 16 = 192 by 16 * 8 = 128
    // pixels, so two rows of plain field remain below row 16.
    sheet.Fill(x0 + 1, y0 + 1, 192, 130, field);
    for (int c = 1; c <= 12; ++c)
      for (int r = 1; r <= 16; ++r) {
        int v = level[level_file::CellIndex(c, r)];
        if (v < 1 || v > 7) continue;
        int k = v - 1, bx = x0 + 1 + 16 * (c - 1), by = y0 + 1 + 8 * (r - 1);
        for (int j = 0; j < 5; ++j) {  // five nested outlines, dim outside, bright inside
          int colour = sheet.Colour(game, 5 * k + j + 1);
          int left = j, top = j, right = 15 - j, bottom = 7 - j;
          for (int x = left; x <= right; ++x) sheet.Put(bx + x, by + top, colour);
          for (int yy = top + 1; yy < bottom; ++yy) sheet.Put(bx + left, by + yy, colour), sheet.Put(bx + right, by + yy, colour);
          // At j = 4 top is 4 and bottom is 3. The side loop then does nothing, and without this
          // test the bottom line would paint over row 3 of the outline before.
          if (bottom > top)
            for (int x = left; x <= right; ++x) sheet.Put(bx + x, by + bottom, colour);
        }
      }
    sheet.Text(font, "vol" + std::to_string(n), x0, y0 + 136, label, 1);
  }
  y += 4 * 152;
}

}  // namespace

// Reordering the calls moves the blocks and also changes which colours get palette entries first.
// The PNG is written only after all sources have been built, so a bad source throws before output
// is touched.
void WriteContactSheet(const std::string& dataDir, const std::string& output) {
  Canvas sheet;
  int y = 8;
  DrawFonts(sheet, dataDir, y);
  DrawCreatures(sheet, dataDir, y);
  DrawLogo(sheet, dataDir, y);
  DrawLevels(sheet, dataDir, y);
  if (!kit::WritePngIndexed(output, sheet.pixels.data(), kWidth, kHeight, sheet.palette))
    throw std::runtime_error("cannot write " + output);
}

}  // namespace mkdata
