// Creature bitmaps from pixel art. The source names a palette file
// ("palette FILE", beside the source) and gives "frame 0" and "frame 1", each
// 17 rows of 17 keys. Frame i is placed with its top-left corner at (16*i, 0)
// in a 33 by 17 picture, so the frames share column 16 and must agree there.
// In the palette file, "colour KEY INDEX R G B" maps a key to an entry
// (components 0..63); '.' is entry 0, the transparent black.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "tools/mkdata/source_text.h"

namespace mkdata {

constexpr int kCreatureSize = 17;
constexpr int kCreatureSheetWidth = 33;

struct PixelArt {
  int width = kCreatureSheetWidth;
  int height = kCreatureSize;
  std::vector<uint8_t> pixels;  // width * height, top row first
  kit::Palette palette{};
};

struct ArtPalette {
  kit::Palette palette{};
  std::array<int, 256> indexOfKey{};  // -1 where the key is not defined
};

ArtPalette BuildArtPalette(const SourceText& source);
// Reads the palette file the source names, relative to the source's folder.
PixelArt BuildPixelArt(const SourceText& source);
PixelArt BuildPixelArt(const SourceText& source, const ArtPalette& palette);

}  // namespace mkdata
