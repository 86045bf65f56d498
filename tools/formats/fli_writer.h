// FLI writer: 320x200 animations with 8 bits per pixel, the format the kit's
// player reads.
//
// File layout (little-endian):
//   header, 128 bytes: u32 file size, u16 magic 0xAF11, u16 frame count,
//     u16 width 320, u16 height 200, u16 depth 8, u16 flags, u16 speed
//     (retraces per frame, 1/70 s each), zeros to 128.
//   frame: u32 size (16-byte header included), u16 magic 0xF1FA,
//     u16 chunk count, 8 zero bytes, then the chunks.
//   chunk: u32 size (6-byte header included, padded to even), u16 type, data.
// Chunk types:
//   11 COLOR_64: u16 packets; each u8 skip, u8 count (0 = 256), count RGB
//      triples of 6-bit components.
//   12 LC (delta against the previous frame): u16 lines skipped, u16 line
//      count; per line u8 packets; each u8 column skip, s8 size: > 0 copies
//      size bytes, < 0 repeats the next byte -size times.
//   13 BLACK: no data; every pixel 0.
//   15 BRUN: per line u8 packets, then packets of s8 size: > 0 repeats the
//      next byte size times, < 0 copies -size bytes.
//   16 COPY: 64000 raw pixels.
//
// EncodeFli writes frame 1 as BRUN (or COPY) with the full palette and every
// later frame as an LC delta against the one before, with a COLOR_64 chunk
// only where the palette changed. An unchanged frame has no chunks. There is
// no closing loop frame: a player that loops starts again at frame 1.
// The chunk builders are public so tests can assemble files of any shape.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace formats {

constexpr uint16_t kFliMagic = 0xAF11;
constexpr uint16_t kFliFrameMagic = 0xF1FA;
constexpr int kFliHeaderSize = 128;
constexpr int kFliFrameHeaderSize = 16;
constexpr int kFliChunkHeaderSize = 6;

enum FliChunkType : uint16_t {
  kFliColor64 = 11,
  kFliLc = 12,
  kFliBlack = 13,
  kFliBrun = 15,
  kFliCopy = 16,
};

struct FliChunk {
  uint16_t type = 0;
  std::vector<uint8_t> data;  // without the 6-byte header
};
using FliFrameChunks = std::vector<FliChunk>;

// Chunk data.
std::vector<uint8_t> FliColor64Full(const kit::Palette& palette);
// Only the entries that differ; empty when the palettes are equal.
std::vector<uint8_t> FliColor64Delta(const kit::Palette& previous, const kit::Palette& current);
std::vector<uint8_t> FliBrun(const kit::Layer& pixels);
std::vector<uint8_t> FliCopy(const kit::Layer& pixels);
// Lines from the first to the last changed one; empty when the frames are equal.
std::vector<uint8_t> FliLc(const kit::Layer& previous, const kit::Layer& current);

// A whole file from frames of ready chunks.
std::vector<uint8_t> AssembleFli(const std::vector<FliFrameChunks>& frames, int speed);

struct FliFrame {
  kit::Layer pixels{};
  kit::Palette palette{};
};

std::vector<uint8_t> EncodeFli(const std::vector<FliFrame>& frames, int speed,
                               bool firstAsCopy = false);

}  // namespace formats
