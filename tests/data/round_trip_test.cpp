// The kit's readers and our writers agree byte for byte on every shipped file:
// reading a file and writing what was read gives the file back.
#include <gtest/gtest.h>

#include "common/level_file.h"
#include "platform/formats/bmp_reader.h"
#include "platform/formats/fli_decoder.h"
#include "platform/formats/wav_reader.h"
#include "tests/data/game_files.h"
#include "tools/formats/bmp_writer.h"
#include "tools/formats/fli_writer.h"
#include "tools/formats/wav_writer.h"

namespace {

using data_test::GameDir;

// Decodes each level, sound, bitmap and the logo with the reader, encodes the result with the
// matching writer, and compares it with the bytes on disk. Equality shows that the reader keeps
// everything the writer needs and that both agree on the layout, padding included. A failed read
// ends the test at once, because encoding a half-read value would say nothing about the writer.
TEST(RoundTrip, Levels) {
  for (int n = 1; n <= 20; ++n) {
    std::vector<uint8_t> bytes = data_test::ReadBytes(GameDir() + "/DATA/LEVELS/vol" + std::to_string(n) + ".dat");
    level_file::Field field{};
    ASSERT_TRUE(level_file::Decode(bytes, field));
    EXPECT_EQ(level_file::Encode(field), bytes) << n;
  }
}

TEST(RoundTrip, Sounds) {
  for (const char* name : data_test::kSounds) {
    std::vector<uint8_t> bytes = data_test::ReadBytes(GameDir() + "/DATA/SFX/" + name + ".wav");
    kit::WavSound sound;
    ASSERT_EQ(kit::ParseWav(bytes, sound), 0) << name;
    // The writer gets just the samples and the rate, so whatever else is in the file must follow
    // from those two.
    EXPECT_EQ(formats::EncodeWav(sound.samples, sound.sampleRate), bytes) << name;
  }
}

TEST(RoundTrip, Bitmaps) {
  for (const char* name : {"spider", "butfly"}) {
    std::vector<uint8_t> bytes = data_test::ReadBytes(GameDir() + "/DATA/" + name + ".bmp");
    kit::BmpImage image;
    ASSERT_EQ(kit::ParseBmp(bytes, image), 0) << name;
    EXPECT_EQ(formats::EncodeBmp(image.pixels.data(), image.width, image.height, image.palette), bytes) << name;
  }
}

TEST(RoundTrip, LogoAnimation) {
  std::vector<uint8_t> bytes = data_test::ReadBytes(GameDir() + "/DATA/logo.fli");
  kit::FliHeader header;
  ASSERT_EQ(kit::ReadFliHeader(bytes, header), 0);
  std::vector<formats::FliFrame> frames;
  // Kept across frames, because a delta frame builds on the previous picture and palette;
  // push_back then stores a full copy of each state.
  formats::FliFrame current;
  size_t offset = kit::kFliFirstFrame;
  for (int f = 0; f < header.frames; ++f) {
    std::span<const uint8_t> chunks;
    int count = 0;
    ASSERT_EQ(kit::NextFliFrame(bytes, offset, chunks, count), 0);
    std::array<bool, 256> changed{};
    ASSERT_EQ(kit::DecodeFliFrame(chunks, count, current.pixels, current.palette, changed), 0);
    frames.push_back(current);
  }
  // NextFliFrame moves offset past each frame, so after the last one it must stand at the end of
  // the file.
  EXPECT_EQ(offset, bytes.size()) << "bytes after the last frame";
  EXPECT_EQ(formats::EncodeFli(frames, header.speed), bytes);
}

}  // namespace
