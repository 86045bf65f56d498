// WAV writer: 8-bit unsigned mono PCM (silence is 128) at a given sample
// rate, the only kind of sound file the kit loads. A 44-byte RIFF header
// ("RIFF", "WAVE", a 16-byte "fmt " chunk with format 1, then "data").
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace formats {

std::vector<uint8_t> EncodeWav(std::span<const uint8_t> samples, int sampleRate);

}  // namespace formats
