// The headless host's audio capture as a 16-bit mono PCM WAV file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kit {

bool WriteWav16(const std::string& path, std::span<const int16_t> samples, int rate);

}  // namespace kit
