#include "tools/formats/wav_writer.h"

#include "tools/formats/byte_sink.h"

namespace formats {

std::vector<uint8_t> EncodeWav(std::span<const uint8_t> samples, int sampleRate) {
  const auto dataSize = static_cast<uint32_t>(samples.size());
  std::vector<uint8_t> out;
  out.reserve(44 + samples.size() + 1);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // RIFF chunks are padded to an even length; the pad counts in the RIFF size.
  const uint32_t pad = dataSize & 1;
  PutU32(out, 36 + dataSize + pad);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, static_cast<uint32_t>(sampleRate));
  PutU32(out, static_cast<uint32_t>(sampleRate));  // bytes per second
  PutU16(out, 1);                                  // block align
  PutU16(out, 8);                                  // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataSize);
  out.insert(out.end(), samples.begin(), samples.end());
  if (pad) PutU8(out, 0);
  return out;
}

}  // namespace formats
