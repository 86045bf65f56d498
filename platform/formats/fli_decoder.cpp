/*
 * Decodes an animation as a series of changes to one picture. NextFliFrame cuts a frame out of the
 * file and moves offset to the next; DecodeFliFrame walks that frame's chunks and hands each known
 * type to its decoder. Frames must be applied in order to the same pixels and palette, since a
 * chunk may write only some of them. A failure partway through a frame leaves in place what was
 * already written.
 */
#include "platform/formats/fli_decoder.h"

#include <algorithm>

namespace kit {
namespace {

constexpr int kW = kScreenWidth;
constexpr int kH = kScreenHeight;

// A cursor over a span that refuses to step past its end.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t at = 0;

  // Subtracting avoids the overflow that at + n could have, as long as at stays within the span.
  // The reads below do not check, so callers ask Has first.
  bool Has(size_t n) const { return n <= bytes.size() - at; }
  uint8_t U8() { return bytes[at++]; }
  uint32_t U16() {
    const uint32_t v = bytes[at] | (bytes[at + 1] << 8);
    at += 2;
    return v;
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (U16() << 16);
  }
  const uint8_t* Take(size_t n) {
    const uint8_t* p = bytes.data() + at;
    at += n;
    return p;
  }
};

int Colour64(Reader r, Palette& palette, std::array<bool, 256>& changed) {
  if (!r.Has(2)) return kErrBadFormat;
  const uint32_t packets = r.U16();
  uint32_t index = 0;
  for (uint32_t p = 0; p < packets; ++p) {
    if (!r.Has(2)) return kErrBadFormat;
    // The skip counts from the entry after the last packet: skip 2, count 3 writes entries 2 to 4,
    // and a further skip of 1 starts at 6.
    index += r.U8();
    uint32_t count = r.U8();
    // A byte cannot hold 256, so 0 stands for it; the check below then accepts it only at index 0.
    if (count == 0) count = 256;
    if (index + count > 256 || !r.Has(count * 3)) return kErrBadFormat;
    for (uint32_t i = 0; i < count; ++i, ++index) {
      for (int k = 0; k < 3; ++k) palette[index * 3 + k] = r.U8() & 63;
      changed[index] = true;
    }
  }
  return 0;
}

int LineDelta(Reader r, Layer& pixels) {
  if (!r.Has(4)) return kErrBadFormat;
  const uint32_t first = r.U16();
  const uint32_t lines = r.U16();
  if (first + lines > static_cast<uint32_t>(kH)) return kErrBadFormat;
  for (uint32_t y = first; y < first + lines; ++y) {
    uint8_t* row = pixels.data() + y * kW;
    if (!r.Has(1)) return kErrBadFormat;
    const int packets = r.U8();
    int x = 0;
    for (int p = 0; p < packets; ++p) {
      if (!r.Has(2)) return kErrBadFormat;
      x += r.U8();
      // The sign picks the kind: 0xFD is -3, three copies of the next byte, while 3 copies three
      // bytes as they are. A size of 0 draws nothing, which lets packets skip more than 255
      // pixels.
      const int size = static_cast<int8_t>(r.U8());
      if (size >= 0) {
        if (x + size > kW || !r.Has(size)) return kErrBadFormat;
        std::copy_n(r.Take(size), size, row + x);
        x += size;
      } else {
        if (x - size > kW || !r.Has(1)) return kErrBadFormat;
        std::fill_n(row + x, -size, r.U8());
        x -= size;
      }
    }
  }
  return 0;
}

// The signs mean the reverse of those in LineDelta: positive repeats a byte, negative copies
// bytes. On success each line is filled to its full width, so nothing of the earlier picture
// remains.
int ByteRun(Reader r, Layer& pixels) {
  for (int y = 0; y < kH; ++y) {
    uint8_t* row = pixels.data() + y * kW;
    // The line's packet count is not used: the line ends when it is full,
    // which also suits writers that could not fit the count in a byte.
    if (!r.Has(1)) return kErrBadFormat;
    r.U8();
    int x = 0;
    // A size of 0 leaves x alone but uses up a byte, so the loop still ends, at the latest when
    // the data runs out.
    while (x < kW) {
      if (!r.Has(1)) return kErrBadFormat;
      const int size = static_cast<int8_t>(r.U8());
      if (size > 0) {
        if (x + size > kW || !r.Has(1)) return kErrBadFormat;
        std::fill_n(row + x, size, r.U8());
        x += size;
      } else if (size < 0) {
        if (x - size > kW || !r.Has(-size)) return kErrBadFormat;
        std::copy_n(r.Take(-size), -size, row + x);
        x -= size;
      }
    }
  }
  return 0;
}

}  // namespace

int ReadFliHeader(std::span<const uint8_t> file, FliHeader& header) {
  Reader r{file};
  if (!r.Has(kFliFirstFrame)) return kErrBadFormat;
  r.U32();  // file size: not trusted, frames are bounded by the real end
  const uint32_t magic = r.U16();
  const uint32_t frames = r.U16();
  const uint32_t width = r.U16();
  const uint32_t height = r.U16();
  const uint32_t depth = r.U16();
  r.U16();  // flags
  const uint32_t speed = r.U16();
  if (magic != 0xAF11 || width != static_cast<uint32_t>(kW) ||
      height != static_cast<uint32_t>(kH) || depth != 8)
    return kErrBadFormat;
  header.frames = static_cast<int>(frames);
  header.speed = static_cast<int>(speed);
  return 0;
}

int NextFliFrame(std::span<const uint8_t> file, size_t& offset, std::span<const uint8_t>& chunks,
                 int& chunkCount) {
  if (offset > file.size()) return kErrBadFormat;
  Reader r{file, offset};
  if (!r.Has(16)) return kErrBadFormat;
  const uint32_t size = r.U32();
  const uint32_t magic = r.U16();
  chunkCount = static_cast<int>(r.U16());
  // A size of at least 16 keeps size - 16 from wrapping and makes offset advance on each success,
  // so a loop over the frames comes to an end.
  if (magic != 0xF1FA || size < 16 || size > file.size() - offset) return kErrBadFormat;
  chunks = file.subspan(offset + 16, size - 16);
  offset += size;
  return 0;
}

int DecodeFliFrame(std::span<const uint8_t> chunks, int chunkCount, Layer& pixels,
                   Palette& palette, std::array<bool, 256>& changed) {
  Reader r{chunks};
  for (int c = 0; c < chunkCount; ++c) {
    if (!r.Has(6)) return kErrBadFormat;
    const uint32_t size = r.U32();
    const uint32_t type = r.U16();
    if (size < 6 || !r.Has(size - 6)) return kErrBadFormat;
    const Reader body{chunks.subspan(r.at, size - 6)};
    // The next chunk is found by this one's size, however many of its bytes the decoder reads.
    r.at += size - 6;
    int result = 0;
    switch (type) {
      case 11:
        result = Colour64(body, palette, changed);
        break;
      case 12:
        result = LineDelta(body, pixels);
        break;
      case 13:
        pixels.fill(0);
        break;
      case 15:
        result = ByteRun(body, pixels);
        break;
      case 16:
        if (!body.Has(kLayerBytes)) return kErrBadFormat;
        std::copy_n(body.bytes.data(), kLayerBytes, pixels.data());
        break;
      default:
        break;  // a chunk this player does not know: its length lets us pass it
    }
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace kit
