/*
 * Encodes pictures and palettes as FLI chunk data and wraps the chunks into a whole file.
 * EncodeFli stores the first frame in full and compares each later one with the frame before it;
 * AssembleFli then puts the headers around the chunks. The line encoders append to one output
 * buffer: they write a packet count of 0 first and fill it in when the line is done. Frame and
 * file sizes are patched in the same way, so the position of each such field must be noted before
 * anything follows it.
 */
#include "tools/formats/fli_writer.h"

#include <algorithm>

#include "tools/formats/byte_sink.h"

namespace formats {
namespace {

constexpr int kW = kit::kScreenWidth;
constexpr int kH = kit::kScreenHeight;

// Counts the equal pixels from x on, at least 1 and at most limit, without passing the row's end.
// A limit of 3 is enough to ask whether a run worth a packet starts at x.
int RunLength(const uint8_t* row, int x, int limit) {
  int n = 1;
  while (x + n < kW && n < limit && row[x + n] == row[x]) ++n;
  return n;
}

// One BRUN line: replicate runs of 3 or more, literals between them. For a
// 320-pixel line this stays well under 255 packets.
void BrunLine(const uint8_t* row, std::vector<uint8_t>& out) {
  const size_t countAt = out.size();
  PutU8(out, 0);
  int packets = 0;
  int x = 0;
  while (x < kW) {
    // The size byte is signed, so 127 is the longest run one packet can repeat.
    const int run = RunLength(row, x, 127);
    if (run >= 3) {
      PutU8(out, run);
      PutU8(out, row[x]);
      x += run;
    } else {
      // Literals go on until a run of 3 starts, up to 128, as -128 is the lowest signed size. For
      // A B C C C the packet is -2, A, B, and the next turn writes the run.
      int end = x;
      while (end < kW && end - x < 128 && RunLength(row, end, 3) < 3) ++end;
      if (end == x) end = x + 1;
      PutU8(out, static_cast<uint8_t>(-(end - x)));
      out.insert(out.end(), row + x, row + end);
      x = end;
    }
    ++packets;
  }
  out[countAt] = static_cast<uint8_t>(packets);
}

// Pixels [x, end) of one LC line, the first packet carrying skip.
int LcStretch(const uint8_t* row, int x, int end, int skip, std::vector<uint8_t>& out) {
  int packets = 0;
  while (x < end) {
    int run = 1;
    while (x + run < end && run < 128 && row[x + run] == row[x]) ++run;
    PutU8(out, skip);
    // Later packets begin where the one before ended, so they skip no columns.
    skip = 0;
    // The signs are the reverse of BRUN: here a negative size repeats a pixel and a positive one
    // copies.
    if (run >= 3) {
      PutU8(out, static_cast<uint8_t>(-run));
      PutU8(out, row[x]);
      x += run;
    } else {
      // Looks ahead for the next run of 3 within the stretch and copies up to it, 127 pixels at
      // most to stay positive in the signed byte.
      int stop = x;
      while (stop < end && stop - x < 127) {
        int same = 1;
        while (stop + same < end && same < 3 && row[stop + same] == row[stop]) ++same;
        if (same >= 3) break;
        ++stop;
      }
      if (stop == x) stop = x + 1;
      PutU8(out, stop - x);
      out.insert(out.end(), row + x, row + stop);
      x = stop;
    }
    ++packets;
  }
  return packets;
}

// Encodes one line as its differences from the previous frame; an unchanged line comes out as a
// single 0 byte.
void LcLine(const uint8_t* prev, const uint8_t* cur, std::vector<uint8_t>& out) {
  const size_t start = out.size();
  PutU8(out, 0);
  int packets = 0;
  int x = 0;
  for (;;) {
    int next = x;
    while (next < kW && prev[next] == cur[next]) ++next;
    if (next >= kW) break;
    int skip = next - x;
    // The skip field is one byte: a skip of 300 becomes an empty packet of 255 and leaves 45 for
    // the packet with pixels.
    while (skip > 255) {  // a long skip: empty copy packets
      PutU8(out, 255);
      PutU8(out, 0);
      ++packets;
      skip -= 255;
    }
    // A changed stretch goes on over gaps of one or two equal pixels: a new
    // packet would cost more than copying them.
    int end = next;
    while (end < kW) {
      if (prev[end] != cur[end]) {
        ++end;
        continue;
      }
      // A gap of 3 equal pixels, or one that reaches the line's end, closes the stretch, so equal
      // pixels at the end are not stored.
      int gap = 0;
      while (end + gap < kW && gap < 3 && prev[end + gap] == cur[end + gap]) ++gap;
      if (gap < 3 && end + gap < kW) {
        end += gap;
        continue;
      }
      break;
    }
    packets += LcStretch(cur, next, end, skip, out);
    x = end;
  }
  if (packets > 255) {  // cannot happen at 320 wide, but never write a wrong count
    // Drops all that was written for this line and encodes it whole from column 0, changed or not.
    out.resize(start);
    PutU8(out, 0);
    packets = LcStretch(cur, 0, kW, 0, out);
  }
  out[start] = static_cast<uint8_t>(packets);
}

// The size field counts the header and the pad byte: 5 data bytes give 6 + 6 = 12.
void AppendChunk(const FliChunk& chunk, std::vector<uint8_t>& out) {
  const uint32_t padded = static_cast<uint32_t>(chunk.data.size() + (chunk.data.size() & 1));
  PutU32(out, kFliChunkHeaderSize + padded);
  PutU16(out, chunk.type);
  out.insert(out.end(), chunk.data.begin(), chunk.data.end());
  if (chunk.data.size() & 1) PutU8(out, 0);
}

}  // namespace

std::vector<uint8_t> FliColor64Full(const kit::Palette& palette) {
  std::vector<uint8_t> out;
  PutU16(out, 1);
  PutU8(out, 0);
  PutU8(out, 0);  // 256 entries
  for (uint8_t v : palette) PutU8(out, v & 63);
  return out;
}

std::vector<uint8_t> FliColor64Delta(const kit::Palette& previous, const kit::Palette& current) {
  auto changed = [&](int i) {
    return previous[i * 3] != current[i * 3] || previous[i * 3 + 1] != current[i * 3 + 1] ||
           previous[i * 3 + 2] != current[i * 3 + 2];
  };
  std::vector<uint8_t> out;
  // Holds the place of the packet count, which is patched in once the packets are known.
  PutU16(out, 0);
  int packets = 0;
  int pos = 0;
  while (pos < 256) {
    int first = pos;
    while (first < 256 && !changed(first)) ++first;
    if (first >= 256) break;
    int end = first + 1;
    while (end < 256) {
      if (changed(end)) {
        ++end;
        continue;
      }
      // Bridge a gap of one unchanged entry: cheaper than a new packet.
      if (end + 1 < 256 && changed(end + 1)) {
        end += 2;
        continue;
      }
      break;
    }
    // The skip counts from the end of the last packet. With entries 3 and 5 changed, one packet
    // skips 3 and carries the 3 entries 3 to 5.
    PutU8(out, first - pos);
    PutU8(out, (end - first) & 0xFF);  // 256 is written as 0
    for (int i = first; i < end; ++i)
      for (int k = 0; k < 3; ++k) PutU8(out, current[i * 3 + k] & 63);
    ++packets;
    pos = end;
  }
  if (packets == 0) return {};
  PatchU16(out, 0, static_cast<uint32_t>(packets));
  return out;
}

// Each line is encoded on its own, so no run crosses from one line into the next.
std::vector<uint8_t> FliBrun(const kit::Layer& pixels) {
  std::vector<uint8_t> out;
  for (int y = 0; y < kH; ++y) BrunLine(pixels.data() + y * kW, out);
  return out;
}

std::vector<uint8_t> FliCopy(const kit::Layer& pixels) {
  return std::vector<uint8_t>(pixels.begin(), pixels.end());
}

std::vector<uint8_t> FliLc(const kit::Layer& previous, const kit::Layer& current) {
  int first = 0;
  while (first < kH && std::equal(previous.begin() + first * kW, previous.begin() + (first + 1) * kW,
                                  current.begin() + first * kW))
    ++first;
  if (first == kH) return {};
  int last = kH - 1;
  // Needs no lower bound: line first is known to differ, so the search stops there at the latest.
  while (std::equal(previous.begin() + last * kW, previous.begin() + (last + 1) * kW,
                    current.begin() + last * kW))
    --last;
  std::vector<uint8_t> out;
  PutU16(out, static_cast<uint32_t>(first));
  PutU16(out, static_cast<uint32_t>(last - first + 1));
  // Equal lines inside the range still need their zero packet count, as a reader takes the lines
  // in sequence.
  for (int y = first; y <= last; ++y)
    LcLine(previous.data() + y * kW, current.data() + y * kW, out);
  return out;
}

std::vector<uint8_t> AssembleFli(const std::vector<FliFrameChunks>& frames, int speed) {
  std::vector<uint8_t> out;
  PutU32(out, 0);  // patched below
  PutU16(out, kFliMagic);
  PutU16(out, static_cast<uint32_t>(frames.size()));
  PutU16(out, kW);
  PutU16(out, kH);
  PutU16(out, 8);
  PutU16(out, 3);  // flags: written completely, as FLI files usually say
  PutU16(out, static_cast<uint32_t>(speed));
  // The fields so far take 18 bytes; the rest of the header is zeros.
  out.resize(kFliHeaderSize, 0);
  for (const FliFrameChunks& frame : frames) {
    const size_t at = out.size();
    PutU32(out, 0);
    PutU16(out, kFliFrameMagic);
    PutU16(out, static_cast<uint32_t>(frame.size()));
    out.resize(out.size() + 8, 0);
    for (const FliChunk& chunk : frame) AppendChunk(chunk, out);
    // The size runs from the frame's own header to its last chunk, so it is known only here.
    PatchU32(out, at, static_cast<uint32_t>(out.size() - at));
  }
  PatchU32(out, 0, static_cast<uint32_t>(out.size()));
  return out;
}

std::vector<uint8_t> EncodeFli(const std::vector<FliFrame>& frames, int speed, bool firstAsCopy) {
  std::vector<FliFrameChunks> chunks;
  chunks.reserve(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    FliFrameChunks frame;
    if (i == 0) {
      frame.push_back({kFliColor64, FliColor64Full(frames[0].palette)});
      frame.push_back(firstAsCopy ? FliChunk{kFliCopy, FliCopy(frames[0].pixels)}
                                  : FliChunk{kFliBrun, FliBrun(frames[0].pixels)});
    } else {
      std::vector<uint8_t> colours = FliColor64Delta(frames[i - 1].palette, frames[i].palette);
      if (!colours.empty()) frame.push_back({kFliColor64, std::move(colours)});
      std::vector<uint8_t> delta = FliLc(frames[i - 1].pixels, frames[i].pixels);
      if (!delta.empty()) frame.push_back({kFliLc, std::move(delta)});
    }
    // A frame without chunks is added too, so the frame count and the timing stay right.
    chunks.push_back(std::move(frame));
  }
  return AssembleFli(chunks, speed);
}

}  // namespace formats
