#include "platform/hosts/replay/short_hash.h"

#include <cstring>

namespace kit {

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

uint64_t Fnv1a(uint64_t hash, std::span<const uint8_t> bytes) {
  for (const uint8_t b : bytes) hash = (hash ^ b) * kFnvPrime;
  return hash;
}

uint32_t Fold(uint64_t hash) { return static_cast<uint32_t>(hash ^ (hash >> 32)); }

// FNV-1a over 64-bit words in four lanes, each lane a word of every four, so
// the multiplications do not wait on one another; the lanes fold into hash
// at the end, and bytes past the last whole word go into it one by one.
class LaneHash {
 public:
  explicit LaneHash(uint64_t hash) : lanes_{hash, hash ^ 1, hash ^ 2, hash ^ 3} {}

  void Add(std::span<const uint8_t> bytes) {
    size_t i = 0;
    for (; i + 32 <= bytes.size(); i += 32)
      for (int lane = 0; lane < 4; ++lane) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i + lane * 8, 8);
        lanes_[lane] = (lanes_[lane] ^ word) * kFnvPrime;
      }
    lanes_[0] = Fnv1a(lanes_[0], bytes.subspan(i));
  }

  uint64_t Done() const {
    uint64_t hash = lanes_[0];
    for (int lane = 1; lane < 4; ++lane) hash = (hash ^ lanes_[lane]) * kFnvPrime;
    return hash;
  }

 private:
  uint64_t lanes_[4];
};

uint64_t ScreenHashV1(const ShownScreen& shown) {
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
  return hash;
}

}  // namespace

uint32_t ShortHash(std::span<const uint8_t> bytes) { return Fold(Fnv1a(kFnvOffset, bytes)); }

uint32_t ScreenChecksum(const ShownScreen& shown, int demoVersion) {
  // The mode goes in first, so a blank text screen and a black picture differ.
  if (demoVersion == 1) return Fold(ScreenHashV1(shown));
  if (shown.screen != nullptr && shown.palette != nullptr) {
    const uint8_t mode[] = {'g'};
    LaneHash hash(Fnv1a(kFnvOffset, mode));
    hash.Add(*shown.screen);
    hash.Add(*shown.palette);
    return Fold(hash.Done());
  }
  if (shown.text != nullptr) {
    const uint8_t mode[] = {'t'};
    LaneHash hash(Fnv1a(kFnvOffset, mode));
    hash.Add(std::span(reinterpret_cast<const uint8_t*>(shown.text->data()), sizeof *shown.text));
    return Fold(hash.Done());
  }
  return Fold(kFnvOffset);
}

}  // namespace kit
