// Writes a contact sheet of the kit's built-in font and of the game's
// generated images, drawn with the kit as the game draws them:
//   kitsheet OUT.png [SCALE]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/sprites.h"
#include "platform/kit/kit.h"
#include "platform/host/null_host.h"
#include "platform/formats/png_writer.h"
#include "tools/grab_image.h"

namespace {

constexpr int kWork = 1;   // where the images are drawn and grabbed
constexpr int kSheet = 2;  // the sheet itself
constexpr int kInk = 250, kLabel = 251, kPaper = 252;

void SetGamePalette(kit::Kit& kit) {
  sprites::SetBrickRamps(kit);
  kit.SetPaletteEntry(36, 0, 13, 50);
  kit.SetPaletteEntry(37, 60, 40, 14);
  for (int d = 68; d <= 100; ++d) kit.SetPaletteEntry(d, d + 17, d + 4, 0);
  kit.SetPaletteEntry(kInk, 63, 63, 63);
  kit.SetPaletteEntry(kLabel, 40, 40, 48);
  kit.SetPaletteEntry(kPaper, 8, 8, 12);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kitsheet OUT.png [SCALE]\n");
    return 2;
  }
  const int scale = argc > 2 ? std::atoi(argv[2]) : 3;
  if (scale < 1 || scale > 8) {
    std::fprintf(stderr, "kitsheet: SCALE is 1 to 8\n");
    return 2;
  }
  kit::NullHost host;
  kit::Kit kit(host);
  if (kit.KitStart(10, 0, 0) != 0) {
    std::fprintf(stderr, "kitsheet: %s\n", kit::KitErrorText(kit.LastError()));
    return 1;
  }
  SetGamePalette(kit);
  kit.FillBox(kSheet, 0, 0, 319, 199, kPaper);

  // The font: all 256 codes, 32 to a row, each in its own 9-pixel cell.
  kit.DrawText(kSheet, "Built-in font", 8, 2, kLabel, 0);
  for (int c = 0; c < 256; ++c) {
    const char text[2] = {static_cast<char>(c), 0};
    kit.DrawText(kSheet, text, 16 + c % 32 * 9, 12 + c / 32 * 9, kInk, 0);
  }
  // Frames written as text, cell against cell, where the lines must join.
  const char* frames[] = {
      "\xC9\xCD\xCB\xCD\xBB \xDA\xC4\xC2\xC4\xBF \xD5\xCD\xD1\xCD\xB8 \xD6\xC4\xD2\xC4\xB7",
      "\xBA \xBA \xBA \xB3 \xB3 \xB3 \xB3 \xB3 \xB3 \xBA \xBA \xBA",
      "\xCC\xCD\xCE\xCD\xB9 \xC3\xC4\xC5\xC4\xB4 \xC6\xCD\xD8\xCD\xB5 \xC7\xC4\xD7\xC4\xB6",
      "\xC8\xCD\xCA\xCD\xBC \xC0\xC4\xC1\xC4\xD9 \xD4\xCD\xCF\xCD\xBE \xD3\xC4\xD0\xC4\xBD",
  };
  for (int i = 0; i < 4; ++i) kit.DrawText(kSheet, frames[i], 8, 88 + i * 8, kInk, 0);
  kit.DrawText(kSheet, "Bold", 208, 88, kInk, kit::kTextBold);
  kit.DrawText(kSheet, "Italic", 208, 98, kInk, kit::kTextItalic);
  kit.DrawText(kSheet, "Both", 208, 108, kInk, kit::kTextBold | kit::kTextItalic);
  // "Ça été très égal, señor: Übermaß!" in the PC character set.
  kit.DrawText(kSheet, "\x80" "a \x82t\x82 tr\x8As \x82gal, se\xA4or: \x9A" "berma\xE1!", 8, 122, kInk, 0);

  // The game's images.
  const int top = 136;
  kit.DrawText(kSheet, "Bricks, paddle, ball, enemy", 8, top, kLabel, 0);
  for (int k = 0; k < 7; ++k) {
    const auto brick =
        tools::GrabImage(kit, kWork, 16, 8, [&] { sprites::DrawBrick(kit, kWork, k + 1); });
    kit.PutImage(kSheet, 8 + k * 20, top + 14, brick);
  }
  const auto paddle = tools::GrabImage(kit, kWork, 32, 5, [&] { sprites::DrawPaddle(kit, kWork); });
  const auto ball = tools::GrabImage(kit, kWork, 5, 5, [&] { sprites::DrawBall(kit, kWork); });
  const auto enemy = tools::GrabImage(kit, kWork, 16, 16, [&] { sprites::DrawEnemy(kit, kWork); });
  kit.PutImage(kSheet, 8, top + 30, paddle);
  kit.PutImage(kSheet, 48, top + 30, ball);
  kit.PutImage(kSheet, 64, top + 26, enemy);
  // The same images as the game turns and scales them.
  kit.PutImageScaled(kSheet, 8, top + 42, paddle, 0, 20, 4);
  kit.PutImageScaled(kSheet, 32, top + 42, paddle, 0, 48, 5);
  for (int a = 0; a < 8; ++a) kit.PutImageRotated(kSheet, 88 + a * 20, top + 26, enemy, 0, a * 8, 100);

  std::vector<uint8_t> big(static_cast<size_t>(320 * scale) * 200 * scale);
  const kit::Layer& sheet = kit.LayerData(kSheet);
  for (int y = 0; y < 200 * scale; ++y)
    for (int x = 0; x < 320 * scale; ++x)
      big[static_cast<size_t>(y) * 320 * scale + x] = sheet[(y / scale) * 320 + x / scale];
  if (!kit::WritePngIndexed(argv[1], big.data(), 320 * scale, 200 * scale, kit.CurrentPalette())) {
    std::fprintf(stderr, "kitsheet: cannot write %s\n", argv[1]);
    return 1;
  }
  kit.KitStop();
  return 0;
}
