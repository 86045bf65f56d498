#include "platform/hosts/replay/short_hash.h"

namespace kit {

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

uint64_t Fnv1a(uint64_t hash, std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) hash = (hash ^ b) * kFnvPrime;
  return hash;
}

uint32_t Fold(uint64_t hash) { return static_cast<uint32_t>(hash ^ (hash >> 32)); }

}  // namespace

uint32_t ShortHash(std::span<const uint8_t> bytes) { return Fold(Fnv1a(kFnvOffset, bytes)); }

uint32_t ScreenChecksum(const ShownScreen& shown) {
  // The mode goes in first, so a blank text screen and a black picture differ.
  uint64_t hash = kFnvOffset;
  if (shown.screen != nullptr && shown.palette != nullptr) {
    const uint8_t mode[] = {'g'};
    hash = Fnv1a(Fnv1a(Fnv1a(hash, mode), *shown.screen), *shown.palette);
  } else if (shown.text != nullptr) {
    const uint8_t mode[] = {'t'};
    hash = Fnv1a(hash, mode);
    for (const auto& row : *shown.text)
      hash = Fnv1a(hash, std::span(reinterpret_cast<const uint8_t*>(row.data()), row.size()));
  }
  return Fold(hash);
}

}  // namespace kit
