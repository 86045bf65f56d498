/*
 * Checks ParseWav against files made by the project's own WAV writer. Intact files must give back
 * the same samples and rate, and unknown chunks must be stepped over. For the error cases a good
 * file is patched at fixed header offsets or cut short, and each kind of damage must give its own
 * error code.
 */
#include "platform/formats/wav_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/types.h"
#include "tools/formats/wav_writer.h"

namespace {

using kit::ParseWav;
using kit::WavSound;

// Field offsets of the writer's 44-byte header.
constexpr size_t kFormatAt = 20, kChannelsAt = 22, kRateAt = 24, kBitsAt = 34, kDataSizeAt = 40;

void Patch16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
// Writes the low half first, as WAV fields are little-endian: 44100 is 0xAC44 and becomes 44 AC 00
// 00.
void Patch32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Patch16(b, at, v & 0xFFFF);
  Patch16(b, at + 2, v >> 16);
}

std::vector<uint8_t> Ramp(size_t n) {
  std::vector<uint8_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<uint8_t>(i * 7);
  return s;
}

TEST(WavReader, ReadsWhatTheWriterWrites) {
  // 65535 is the largest sample count accepted; the error cases below refuse 65536.
  for (size_t length : {size_t{0}, size_t{1}, size_t{301}, size_t{65535}}) {
    const std::vector<uint8_t> samples = Ramp(length);
    WavSound sound;
    ASSERT_EQ(ParseWav(formats::EncodeWav(samples, 11025), sound), 0) << length;
    EXPECT_EQ(sound.samples, samples);
    EXPECT_EQ(sound.sampleRate, 11025);
  }
}

TEST(WavReader, SkipsOtherChunksBeforeAndBetween) {
  const std::vector<uint8_t> good = formats::EncodeWav(Ramp(10), 22050);
  // RIFF/WAVE, an odd-sized LIST chunk with its pad byte, then the rest.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  std::vector<uint8_t> file = good;
  // Offset 12 is just after the WAVE tag, ahead of the fmt chunk. Without counting the pad byte a
  // reader would look for the next chunk one byte early.
  file.insert(file.begin() + 12, list.begin(), list.end());
  WavSound sound;
  ASSERT_EQ(ParseWav(file, sound), 0);
  EXPECT_EQ(sound.samples, Ramp(10));
}

TEST(WavReader, RefusesFilesItCannotPlay) {
  const std::vector<uint8_t> good = formats::EncodeWav(Ramp(400), 22050);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int expected;
  };
  std::vector<Case> cases;
  // Works on a copy, so every case has a single fault; wide selects a 32-bit field.
  auto patched = [&](size_t at, uint32_t v, bool wide) {
    std::vector<uint8_t> b = good;
    wide ? Patch32(b, at, v) : Patch16(b, at, v);
    return b;
  };
  cases.push_back({"stereo", patched(kChannelsAt, 2, false), kit::kErrSoundFormat});
  cases.push_back({"16-bit", patched(kBitsAt, 16, false), kit::kErrSoundFormat});
  // Format 1 is PCM and 3 is floating point.
  cases.push_back({"float", patched(kFormatAt, 3, false), kit::kErrSoundFormat});
  cases.push_back({"44100 Hz", patched(kRateAt, 44100, true), kit::kErrSoundFormat});
  cases.push_back({"23001 Hz", patched(kRateAt, 23001, true), kit::kErrSoundFormat});
  cases.push_back({"0 Hz", patched(kRateAt, 0, true), kit::kErrSoundFormat});
  cases.push_back({"data cut short", std::vector<uint8_t>(good.begin(), good.end() - 1),
                   kit::kErrReadFile});
  // The fmt data runs from byte 20 to 36, so this cut falls inside it.
  cases.push_back({"inside fmt", std::vector<uint8_t>(good.begin(), good.begin() + 30),
                   kit::kErrReadFile});
  cases.push_back({"no chunks", std::vector<uint8_t>(good.begin(), good.begin() + 12),
                   kit::kErrReadFile});
  // The RIFF tag is whole, so this counts as a cut file and not as a foreign one.
  cases.push_back({"inside RIFF header", std::vector<uint8_t>(good.begin(), good.begin() + 6),
                   kit::kErrReadFile});
  // 65535 is an allowed size, but only 400 bytes follow.
  cases.push_back({"data size past end", patched(kDataSizeAt, 0xFFFF, true), kit::kErrReadFile});
  cases.push_back({"65536 bytes", formats::EncodeWav(Ramp(65536), 22050), kit::kErrSoundTooBig});
  // The size limit must win over the end-of-file check, since this size breaks both.
  cases.push_back({"huge data size", patched(kDataSizeAt, 0xFFFFFFFF, true), kit::kErrSoundTooBig});
  std::vector<uint8_t> notWave = good;
  notWave[8] = 'A';
  cases.push_back({"RIFF AVI", notWave, kit::kErrBadFormat});
  cases.push_back({"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
                   kit::kErrBadFormat});
  // With no RIFF tag at all, an empty file is a bad format, not a short read.
  cases.push_back({"empty", {}, kit::kErrBadFormat});
  for (const Case& c : cases) {
    // An exact-size copy, so a read past the end is caught by the sanitizer.
    const std::vector<uint8_t> exact(c.file.begin(), c.file.end());
    WavSound sound;
    EXPECT_EQ(ParseWav(exact, sound), c.expected) << c.name;
  }
}

}  // namespace
