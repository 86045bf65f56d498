/*
 * Finds the format and the sound data of a WAV by walking its chunks, whichever of the two comes
 * first, and stops once it has both. Chunks with other tags are stepped over by their size. The
 * samples stay a view into bytes until all checks have passed, so a failure leaves sound
 * unchanged.
 */
#include "platform/formats/wav_reader.h"

#include <cstring>

#include "platform/types.h"

namespace kit {
namespace {

uint32_t U16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(std::span<const uint8_t> b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

int ParseWav(std::span<const uint8_t> bytes, WavSound& sound) {
  if (bytes.size() < 12) {
    // A cut-off RIFF header is a short file; anything else is not a WAV.
    const size_t n = bytes.size() < 4 ? bytes.size() : 4;
    return !bytes.empty() && std::memcmp(bytes.data(), "RIFF", n) == 0 ? kErrReadFile
                                                                       : kErrBadFormat;
  }
  if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return kErrBadFormat;

  bool haveFormat = false;
  int rate = 0;
  std::span<const uint8_t> data;
  bool haveData = false;
  // The RIFF size field is not trusted: chunks are walked to the real end.
  size_t at = 12;
  while (at + 8 <= bytes.size() && !(haveFormat && haveData)) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    const bool isData = Tag(bytes, at, "data");
    // Tested before the length check, so an oversized data chunk that is also cut short reports
    // kErrSoundTooBig.
    if (isData && size > static_cast<uint32_t>(kMaxSoundBytes)) return kErrSoundTooBig;
    // The loop condition keeps body within bytes, so the subtraction cannot wrap.
    if (size > bytes.size() - body) return kErrReadFile;
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16) return kErrSoundFormat;
      const uint32_t format = U16(bytes, body);
      const uint32_t channels = U16(bytes, body + 2);
      const uint32_t sampleRate = U32(bytes, body + 4);
      const uint32_t bits = U16(bytes, body + 14);
      if (format != 1 || channels != 1 || bits != 8 || sampleRate == 0 ||
          sampleRate > static_cast<uint32_t>(kMaxSoundRate))
        return kErrSoundFormat;
      rate = static_cast<int>(sampleRate);
      haveFormat = true;
    } else if (isData) {
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // An odd-sized chunk is followed by a pad byte: a size of 5 moves at by 8 + 5 + 1 = 14.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) return kErrReadFile;
  sound.samples.assign(data.begin(), data.end());
  sound.sampleRate = rate;
  return 0;
}

}  // namespace kit
