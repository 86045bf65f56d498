// Decodes 320x200 FLI animations (8 bits per pixel, magic 0xAF11) frame by
// frame. Nothing is trusted: every length is checked against what is left
// of its frame or chunk, every write against the row and the screen, and a
// file that breaks any of it is refused with kErrBadFormat.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/types.h"

namespace kit {

struct FliHeader {
  int frames = 0;
  int speed = 0;  // retraces per frame (1/70 s)
};

// 0 or kErrBadFormat (short header, wrong magic, not 320x200x8).
int ReadFliHeader(std::span<const uint8_t> file, FliHeader& header);

// The frame starting at offset (the first one is at kFliFirstFrame): its
// chunks, without the 16-byte frame header, and the offset of the next frame.
constexpr size_t kFliFirstFrame = 128;
int NextFliFrame(std::span<const uint8_t> file, size_t& offset, std::span<const uint8_t>& chunks,
                 int& chunkCount);

// Applies one frame's chunks to pixels and palette; changed[i] is set for
// each palette entry a colour chunk wrote. Unknown chunk types are skipped.
int DecodeFliFrame(std::span<const uint8_t> chunks, int chunkCount, Layer& pixels,
                   Palette& palette, std::array<bool, 256>& changed);

}  // namespace kit
