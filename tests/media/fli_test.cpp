// The FLI writer and the kit's decoder against each other, and the decoder
// against files that lie about their lengths.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/formats/fli_decoder.h"
#include "platform/types.h"
#include "tools/formats/fli_writer.h"

namespace {

using formats::FliChunk;
using formats::FliFrame;
using formats::FliFrameChunks;

// The outcome of playing a file: result is 0 or the first error, and the frames decoded before
// that error are kept.
struct Decoded {
  int result = 0;
  std::vector<kit::Layer> frames;
  std::vector<kit::Palette> palettes;
  kit::FliHeader header;
};

// Plays every frame of a file into a buffer, as the kit's player does.
Decoded DecodeAll(const std::vector<uint8_t>& source) {
  const std::vector<uint8_t> file(source.begin(), source.end());  // exact size for ASan
  Decoded d;
  d.result = kit::ReadFliHeader(file, d.header);
  if (d.result != 0) return d;
  // Picture and palette live outside the loop because a frame stores only what changed since the
  // one before. The changed flags start afresh for each frame.
  kit::Layer pixels{};
  kit::Palette palette{};
  size_t offset = kit::kFliFirstFrame;
  for (int f = 0; f < d.header.frames; ++f) {
    std::span<const uint8_t> chunks;
    int count = 0;
    // Moves offset on to the next frame and hands back this frame's chunks and their number.
    d.result = kit::NextFliFrame(file, offset, chunks, count);
    if (d.result != 0) return d;
    std::array<bool, 256> changed{};
    d.result = kit::DecodeFliFrame(chunks, count, pixels, palette, changed);
    if (d.result != 0) return d;
    d.frames.push_back(pixels);
    d.palettes.push_back(palette);
  }
  return d;
}

// Frames that exercise runs, literals, long skips and palette changes.
std::vector<FliFrame> TestFrames() {
  std::vector<FliFrame> frames(5);
  FliFrame& a = frames[0];
  for (int i = 0; i < kit::kLayerBytes; ++i) {
    const int x = i % 320, y = i / 320;
    // Rows 0..49 are one colour and give long runs, rows 50..99 vary from pixel to pixel and give
    // literals, and the rest is made of 40-pixel steps.
    a.pixels[i] = static_cast<uint8_t>(y < 50 ? 7 : (y < 100 ? (x * 13 + y) : (x / 40) * 3));
  }
  for (int i = 0; i < 768; ++i) a.palette[i] = static_cast<uint8_t>(i % 64);
  frames[1] = a;  // a few scattered pixels, two palette entries
  frames[1].pixels[0] = 200;
  frames[1].pixels[319] = 201;
  frames[1].pixels[320 * 120 + 3] = 202;
  // 296 unchanged pixels lie between x 3 and x 300. A packet's skip is one byte, at most 255, so
  // the encoder has to split it.
  frames[1].pixels[320 * 120 + 300] = 203;  // a skip of almost a whole line
  frames[1].palette[3 * 10] = 63;
  frames[1].palette[3 * 255 + 2] = 0;
  frames[2] = frames[1];  // unchanged: a frame without chunks
  frames[3] = frames[2];  // a wide band of new content, runs and noise
  for (int y = 60; y < 140; ++y)
    for (int x = 0; x < 320; ++x)
      frames[3].pixels[y * 320 + x] = static_cast<uint8_t>(x < 160 ? 99 : (x * y) ^ (x >> 1));
  frames[4] = frames[3];  // every palette entry
  // 63 - v never equals v for a whole number, so this turns the first frame's palette into one
  // that differs in every entry.
  for (int i = 0; i < 768; ++i) frames[4].palette[i] = static_cast<uint8_t>(63 - i % 64);
  // The very last pixel, so the delta has to reach the end of the screen.
  frames[4].pixels[64000 - 1] = 1;
  return frames;
}

TEST(Fli, EncodedFramesDecodeToTheOriginals) {
  const std::vector<FliFrame> frames = TestFrames();
  // Runs the same frames with the first one stored in each of the two ways the encoder offers.
  for (bool firstAsCopy : {false, true}) {
    const Decoded d = DecodeAll(formats::EncodeFli(frames, 5, firstAsCopy));
    ASSERT_EQ(d.result, 0);
    EXPECT_EQ(d.header.speed, 5);
    ASSERT_EQ(d.frames.size(), frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
      EXPECT_TRUE(d.frames[f] == frames[f].pixels) << "frame " << f << " copy " << firstAsCopy;
      EXPECT_TRUE(d.palettes[f] == frames[f].palette) << "frame " << f;
    }
  }
}

TEST(Fli, EncoderWritesDeltasAndPaletteOnlyWhereThingsChanged) {
  const std::vector<uint8_t> file = formats::EncodeFli(TestFrames(), 1);
  std::vector<std::vector<int>> types;
  size_t offset = kit::kFliFirstFrame;
  for (int f = 0; f < 5; ++f) {
    std::span<const uint8_t> chunks;
    int count = 0;
    ASSERT_EQ(kit::NextFliFrame(file, offset, chunks, count), 0);
    std::vector<int> frameTypes;
    for (size_t at = 0; frameTypes.size() < static_cast<size_t>(count);) {
      // A chunk starts with its size and, from byte 4, its type. The size counts the 6-byte header
      // too, so adding it leads to the next chunk.
      const uint32_t size = chunks[at] | chunks[at + 1] << 8 | chunks[at + 2] << 16;
      frameTypes.push_back(chunks[at + 4] | chunks[at + 5] << 8);
      EXPECT_EQ(size % 2, 0u);
      at += size;
    }
    types.push_back(frameTypes);
  }
  // The frame sizes must add up to exactly the length of the file.
  EXPECT_EQ(offset, file.size());
  // Type 11 is a palette, 15 a whole picture in byte runs and 12 a line delta. The third frame
  // equals the second and so has no chunks; the fourth changes only pixels.
  const std::vector<std::vector<int>> expected = {{11, 15}, {11, 12}, {}, {12}, {11, 12}};
  EXPECT_EQ(types, expected);
}

// Other players trust each BRUN line's packet count, so it must be exact.
TEST(Fli, ByteRunPacketCountsMatchTheirLines) {
  const std::vector<uint8_t> brun = formats::FliBrun(TestFrames()[3].pixels);
  size_t at = 0;
  for (int y = 0; y < 200; ++y) {
    ASSERT_LT(at, brun.size());
    const int packets = brun[at++];
    int x = 0;
    for (int p = 0; p < packets; ++p) {
      // A positive size repeats the next byte that many times. A negative one is followed by that
      // many literal bytes: 0xFD is -3, so three bytes follow.
      const int size = static_cast<int8_t>(brun[at++]);
      x += size > 0 ? size : -size;
      at += size > 0 ? 1 : -size;
    }
    EXPECT_EQ(x, 320) << "line " << y;
  }
  EXPECT_EQ(at, brun.size());
}

TEST(Fli, BlackAndUnknownChunks) {
  kit::Layer noise{};
  for (int i = 0; i < kit::kLayerBytes; ++i) noise[i] = static_cast<uint8_t>(i * 31);
  // Types 99 and 7 are unknown to the decoder and must be stepped over by their size. The black
  // chunk between them must still clear the noise left by the first frame.
  const std::vector<FliFrameChunks> frames = {
      {{formats::kFliCopy, formats::FliCopy(noise)}},
      {{99, {1, 2, 3}}, {formats::kFliBlack, {}}, {7, {}}},
  };
  const Decoded d = DecodeAll(formats::AssembleFli(frames, 2));
  ASSERT_EQ(d.result, 0);
  EXPECT_TRUE(d.frames[0] == noise);
  EXPECT_TRUE(d.frames[1] == kit::Layer{});
}

TEST(Fli, RefusesHeadersOfOtherKinds) {
  const std::vector<uint8_t> good = formats::EncodeFli(TestFrames(), 1);
  // Replaces a 16-bit field, low byte first: 0x80, 0x02 is 0x0280, or 640.
  auto with = [&](size_t at, uint8_t lo, uint8_t hi) {
    std::vector<uint8_t> b = good;
    b[at] = lo;
    b[at + 1] = hi;
    return b;
  };
  const std::vector<uint8_t> cases[] = {
      with(4, 0x12, 0xAF),                                 // FLC magic
      with(8, 0x80, 0x02),                                 // 640 wide
      with(10, 0xE0, 0x01),                                // 480 high
      with(12, 16, 0),                                     // 16 bits per pixel
      std::vector<uint8_t>(good.begin(), good.begin() + 127),  // short header
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAll(c).result, kit::kErrBadFormat);
}

// One frame of hand-made chunk data after a good first frame.
std::vector<uint8_t> WithSecondFrame(FliChunk chunk) {
  // The blank first frame decodes well, so an error can come only from the second. With an empty
  // chunk the file ends in a 16-byte frame header and a 6-byte chunk header, the 22 bytes that
  // later cases patch.
  kit::Layer blank{};
  return formats::AssembleFli({{{formats::kFliCopy, formats::FliCopy(blank)}}, {chunk}}, 1);
}

// Good BRUN lines: 127, 127 and 66 pixels of one colour.
std::vector<uint8_t> ByteRunLines(int lines) {
  std::vector<uint8_t> data;
  // One line takes seven bytes: the packet count 3, then three runs of colour 4 that add up to
  // 320.
  for (int y = 0; y < lines; ++y) data.insert(data.end(), {3, 127, 4, 127, 4, 66, 4});
  return data;
}

TEST(Fli, RefusesChunksThatReachOutsideTheScreen) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases = {
      {"LC lines past row 200", WithSecondFrame({12, {190, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                      0, 0}})},
      {"LC first line past 200", WithSecondFrame({12, {0xFF, 0xFF, 1, 0, 0}})},
      {"LC run past row end", WithSecondFrame({12, {0, 0, 1, 0, 2, 250, 0xF6, 5, 0, 0x80, 1}})},
      {"LC copy past chunk", WithSecondFrame({12, {0, 0, 1, 0, 1, 0, 100, 1, 2, 3}})},
      {"LC lines past chunk", WithSecondFrame({12, {0, 0, 5, 0, 0, 0}})},
      {"BRUN data ends", WithSecondFrame({15, {1, 100, 5}})},
      {"COPY too short", WithSecondFrame({16, std::vector<uint8_t>(63998, 1)})},
      {"COLOR_64 data ends", WithSecondFrame({11, {2, 0, 0, 1, 1, 2, 3}})},
  };
  std::vector<uint8_t> copyPastRow = {0, 0, 1, 0, 1, 255, 66};  // 255 + 66 > 320
  // All 66 bytes are supplied, so only the row limit, passed by one pixel, can refuse the chunk.
  copyPastRow.resize(copyPastRow.size() + 66, 9);
  cases.push_back({"LC copy past row end", WithSecondFrame({12, copyPastRow})});
  // The faults sit in the last line, where a write past the row is also
  // one past the screen.
  std::vector<uint8_t> brunRun = ByteRunLines(199);
  brunRun.insert(brunRun.end(), {3, 127, 1, 127, 2, 127, 3});  // 381 > 320
  cases.push_back({"BRUN run past row end", WithSecondFrame({15, brunRun})});
  std::vector<uint8_t> brunCopy = ByteRunLines(199);
  brunCopy.insert(brunCopy.end(), {3, 127, 1, 127, 2, 0x80});  // 254 + 128 > 320
  // The 128 literal bytes are there in full, so the fault is the row's width and not missing data.
  brunCopy.resize(brunCopy.size() + 128, 3);
  cases.push_back({"BRUN copy past row end", WithSecondFrame({15, brunCopy})});
  std::vector<uint8_t> colours = {1, 0, 200, 60};  // entries 200..259
  // Sixty entries of three bytes each, so the data is complete and only the entry numbers go too
  // far.
  colours.resize(colours.size() + 180, 5);
  cases.push_back({"COLOR_64 past entry 255", WithSecondFrame({11, colours})});
  // Chunk and frame lengths pointing past their ends.
  std::vector<uint8_t> longChunk = WithSecondFrame({13, {}});
  // The empty chunk is just its 6-byte header at the end of the file, so this is where its size
  // field starts.
  const size_t secondChunk = longChunk.size() - 6;
  longChunk[secondChunk] = 0x40;
  cases.push_back({"chunk size past frame", longChunk});
  std::vector<uint8_t> longFrame = WithSecondFrame({13, {}});
  // Changes the second byte of the frame's size, turning 22 (0x16) into 0x1016, or 4118.
  longFrame[longFrame.size() - 22 + 1] = 0x10;
  cases.push_back({"frame size past file", longFrame});
  std::vector<uint8_t> moreChunks = WithSecondFrame({13, {}});
  // Byte 6 of the frame header is the low byte of the chunk count: nine are announced and one is
  // there.
  moreChunks[moreChunks.size() - 22 + 6] = 9;
  cases.push_back({"more chunks than fit", moreChunks});
  std::vector<uint8_t> tinyChunk = WithSecondFrame({13, {}});
  // The size must cover the 6-byte header itself, so 2 is refused. The offset found above still
  // fits, as this file is built the same way.
  tinyChunk[secondChunk] = 2;
  cases.push_back({"chunk smaller than its header", tinyChunk});
  std::vector<uint8_t> moreFrames = WithSecondFrame({13, {}});
  // Byte 6 of the file is the low byte of the frame count. The two real frames play, and the
  // search for a third must fail.
  moreFrames[6] = 3;
  cases.push_back({"more frames than the file holds", moreFrames});

  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.file).result, kit::kErrBadFormat) << c.name;
}

// Cut at every length: each either fails cleanly or, past the last frame,
// plays; none reads out of bounds.
TEST(Fli, TruncatedFilesFailCleanly) {
  std::vector<FliFrame> frames = TestFrames();
  frames.resize(3);
  const std::vector<uint8_t> file = formats::EncodeFli(frames, 1);
  // Cuts fall at 0, 97, 194 and so on, all short of the full length, so each file lacks at least
  // its last byte. The third frame has no chunks, and even a cut inside its bare header must be
  // refused.
  for (size_t cut = 0; cut < file.size(); cut += 97) {
    const std::vector<uint8_t> part(file.begin(), file.begin() + cut);
    EXPECT_EQ(DecodeAll(part).result, kit::kErrBadFormat) << cut;
  }
}

}  // namespace
