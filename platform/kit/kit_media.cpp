// The kit's pictures: BMP files into a layer and FLI animations played
// through a buffer layer to the screen.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/formats/bmp_reader.h"
#include "platform/formats/fli_decoder.h"

namespace kit {

int Kit::LoadBitmap(std::string_view path, int layer, int x, int y, Palette* palette) {
  // A layer that was never made has no memory to load into.
  if (layer < 0 || layer > LayerCount()) return SetLastError(kErrNoBaseMemory);
  std::vector<uint8_t> bytes;
  if (const int result = ReadFile(path, bytes); result != 0) return SetLastError(result, path);
  BmpImage image;
  if (const int result = ParseBmp(bytes, image); result != 0) return SetLastError(result, path);

  // Clipped to the layer, not to the clip box; wide arithmetic, so no place
  // however far off can overflow.
  Layer& target = MutableLayer(layer);
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + image.width, kScreenWidth);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + image.height, kScreenHeight);
  for (int64_t row = top; row < bottom && left < right; ++row) {
    const uint8_t* source = image.pixels.data() + (row - y) * image.width;
    std::copy(source + (left - x), source + (right - x), target.begin() + row * kScreenWidth + left);
  }
  if (palette) *palette = image.palette;
  return 0;
}

int Kit::PlayAnimation(std::string_view path, int bufferLayer, int keyStop, int loop) {
  // Without a buffer layer the player has nowhere to decode.
  if (bufferLayer < 0 || bufferLayer > LayerCount()) return SetLastError(kErrNoBaseMemory);
  std::vector<uint8_t> file;
  if (const int result = ReadFile(path, file); result != 0) return SetLastError(result, path);
  FliHeader header;
  if (const int result = ReadFliHeader(file, header); result != 0)
    return SetLastError(result, path);

  const bool anyKeyStops = keyStop == -1;
  auto keyHeld = [&] {
    if (!anyKeyStops || !machine_.keyHandler) return false;
    return std::any_of(machine_.input.keyTable.begin(), machine_.input.keyTable.end(),
                       [](bool down) { return down; });
  };

  Layer& buffer = MutableLayer(bufferLayer);
  const int hold = std::max(header.speed, 1);
  do {
    size_t offset = kFliFirstFrame;
    for (int frame = 0; frame < header.frames; ++frame) {
      std::span<const uint8_t> chunks;
      int chunkCount = 0;
      if (const int result = NextFliFrame(file, offset, chunks, chunkCount); result != 0)
        return SetLastError(result, path);
      Palette colours = draw_.palette;
      std::array<bool, 256> changed{};
      if (const int result = DecodeFliFrame(chunks, chunkCount, buffer, colours, changed);
          result != 0)
        return SetLastError(result, path);
      for (int i = 0; i < 256; ++i)
        if (changed[i]) SetPaletteEntry(i, colours[i * 3], colours[i * 3 + 1], colours[i * 3 + 2]);
      if (bufferLayer != 0) CopyLayer(bufferLayer, 0);
      WaitRetrace(hold);  // shows the screen as it starts to wait
      if (keyHeld()) return 0;
    }
  } while (loop == -1 && header.frames > 0);
  return 0;
}

}  // namespace kit
