// Reads the WAV files the kit plays: RIFF/WAVE, PCM, mono, 8-bit unsigned,
// at most 23000 samples per second and 65535 data bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kit {

constexpr int kMaxSoundRate = 23000;
constexpr int kMaxSoundBytes = 65535;

struct WavSound {
  std::vector<uint8_t> samples;
  int sampleRate = 0;
};

// 0, or a kit error: kErrBadFormat when it is not RIFF/WAVE at all,
// kErrSoundFormat for a WAV of another kind (not PCM, not mono, not 8-bit,
// too fast), kErrSoundTooBig for more than 65535 data bytes, kErrReadFile
// when the file ends inside a chunk or before its sound.
int ParseWav(std::span<const uint8_t> bytes, WavSound& sound);

}  // namespace kit
