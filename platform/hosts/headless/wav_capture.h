// The headless host's sound capture: a 16-bit mono PCM WAV file written as
// the run goes, so a long run costs disk but no memory. The format's sizes
// are 32 bits: the file holds 4 GiB at most, and stops there rather than
// wrap them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

class WavCapture {
 public:
  // The most sample bytes: the RIFF size (36 + data) fits 32 bits, in whole samples.
  static constexpr uint64_t kMostDataBytes = (UINT32_MAX - 36) & ~uint64_t{1};

  WavCapture() = default;
  ~WavCapture();
  WavCapture(const WavCapture&) = delete;
  WavCapture& operator=(const WavCapture&) = delete;

  // Creates (or empties) path; false with the reason.
  bool Open(const std::string& path, int rate, uint64_t mostDataBytes = kMostDataBytes);
  bool IsOpen() const { return fd_ >= 0; }

  // Appends what fits. False once the file is full or cannot be written on:
  // it is then closed with the sizes of what it holds.
  bool Append(std::span<const int16_t> samples);
  // Writes the sizes and closes; false when that fails.
  bool Close();

  uint64_t Samples() const { return dataBytes_ / 2; }
  // Why the last call failed.
  const std::string& Failure() const { return failure_; }

 private:
  bool Fail();

  int fd_ = -1;
  uint64_t dataBytes_ = 0;
  uint64_t mostDataBytes_ = kMostDataBytes;
  std::vector<char> bytes_;  // the samples of one Append, little-endian
  std::string failure_;
};

}  // namespace kit
