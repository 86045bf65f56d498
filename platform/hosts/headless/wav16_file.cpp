/*
 * Builds a whole mono 16-bit WAV file in memory, header first and then the samples, and writes it
 * in one call.
 */
#include "platform/hosts/headless/wav16_file.h"

#include <fstream>
#include <vector>

namespace kit {

namespace {
void Put(std::vector<char>& out, uint32_t value, int bytes) {
  // Lowest byte first, as WAV needs on any machine: 0x1234 in 2 bytes gives 0x34, then 0x12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

bool WriteWav16(const std::string& path, std::span<const int16_t> samples, int rate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36.
  Put(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate) * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put(out, dataBytes, 4);
  for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
  std::ofstream file(path, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open gives false here too, since writing to such a stream fails.
  return static_cast<bool>(file);
}

}  // namespace kit
