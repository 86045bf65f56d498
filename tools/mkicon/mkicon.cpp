// Draws the desktop icon with the kit from the game's own images: a walled
// field, three rows of bricks with one already broken, the ball and the
// paddle, 64 pixels square. Writes it at the usual icon sizes, or at those
// given (the web page's are larger):
//   mkicon OUTDIR [SIZE...]   -> OUTDIR/NxN/apps/voltrane.png
// Whole multiples keep the pixels crisp; smaller sizes average them.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/sprites.h"
#include "platform/kit/kit.h"
#include "platform/host/null_host.h"
#include "platform/formats/png_writer.h"
#include "tools/grab_image.h"

namespace {

constexpr int kMaster = 64;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWork = 1, kIcon = 2;
constexpr int kField = 38, kWall = 39, kDots = 40;

// The game's colours for the field, its wall and its images.
void SetPalette(kit::Kit& kit) {
  sprites::SetBrickRamps(kit);
  kit.SetPaletteEntry(sprites::kPaddleColour, 0, 13, 50);
  kit.SetPaletteEntry(sprites::kBallColour, 60, 40, 14);
  kit.SetPaletteEntry(kField, 0, 7, 0);
  kit.SetPaletteEntry(kWall, 63, 4, 4);
  kit.SetPaletteEntry(kDots, 0, 20, 0);
}

template <typename Draw>
void Put(kit::Kit& kit, int w, int h, int x, int y, Draw draw) {
  kit.PutImage(kIcon, x, y, tools::GrabImage(kit, kWork, w, h, draw));
}

void DrawIcon(kit::Kit& kit) {
  const int last = kMaster - 1;
  kit.FillBox(kIcon, 0, 0, last, last, kWall);
  kit.FillBox(kIcon, 4, 4, last - 4, last - 4, kField);
  for (const auto& [x, y] : {std::pair{10, 40}, {50, 36}, {22, 46}, {44, 30}, {8, 30}, {56, 48}})
    kit.PutPixel(kIcon, x, y, kDots);
  const int rows[3] = {1, 4, 2};  // red, yellow, green
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!(r == 2 && c == 1))
        Put(kit, 16, 8, 8 + 16 * c, 8 + 8 * r, [&] { sprites::DrawBrick(kit, kWork, rows[r]); });
  Put(kit, 5, 5, 33, 38, [&] { sprites::DrawBall(kit, kWork); });
  Put(kit, 32, 5, 16, 52, [&] { sprites::DrawPaddle(kit, kWork); });
  // Rounded corners, left transparent.
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx)
      if ((3 - dx) * (3 - dx) + (3 - dy) * (3 - dy) > 9)
        for (const auto& [x, y] :
             {std::pair{dx, dy}, {last - dx, dy}, {dx, last - dy}, {last - dx, last - dy}})
          kit.PutPixel(kIcon, x, y, 0);
}

// The master picture at size x size: each pixel the average of 8x8 samples
// of the area it covers, colour 0 transparent.
std::vector<uint8_t> Scaled(const kit::Layer& icon, const kit::Palette& palette, int size) {
  constexpr int kSamples = 8;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int sum[4] = {};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const int mx = (x * kSamples + sx) * kMaster / (size * kSamples);
          const int my = (y * kSamples + sy) * kMaster / (size * kSamples);
          const int c = icon[my * kit::kScreenWidth + mx];
          if (c == 0) continue;
          for (int k = 0; k < 3; ++k) {
            const int v = palette[c * 3 + k] & 63;
            sum[k] += (v << 2) | (v >> 4);
          }
          sum[3] += 255;
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const int covered = sum[3] / 255;
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(covered ? sum[k] / covered : 0);
      out[3] = static_cast<uint8_t>(sum[3] / (kSamples * kSamples));
    }
  }
  return rgba;
}

bool MakeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkicon OUTDIR [SIZE...]\n");
    return 2;
  }
  std::vector<int> sizes(std::begin(kSizes), std::end(kSizes));
  if (argc > 2) sizes.clear();
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 1 || size > 1024) {
      std::fprintf(stderr, "mkicon: a size is a number of pixels from 1 to 1024, got '%s'\n",
                   argv[i]);
      return 2;
    }
    sizes.push_back(static_cast<int>(size));
  }
  kit::NullHost host;
  kit::Kit kit(host);
  if (kit.KitStart(2, 0, 0) != 0) {
    std::fprintf(stderr, "mkicon: %s\n", kit::KitErrorText(kit.LastError()));
    return 1;
  }
  SetPalette(kit);
  DrawIcon(kit);
  const std::string out = argv[1];
  for (const int size : sizes) {
    const std::string folder = out + "/" + std::to_string(size) + "x" + std::to_string(size);
    const std::string file = folder + "/apps/voltrane.png";
    const std::vector<uint8_t> rgba = Scaled(kit.LayerData(kIcon), kit.CurrentPalette(), size);
    if (!MakeFolder(out) || !MakeFolder(folder) || !MakeFolder(folder + "/apps") ||
        !kit::WritePngRgba(file, rgba.data(), size, size)) {
      std::fprintf(stderr, "mkicon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  kit.KitStop();
  return 0;
}
