/*
 * Writes a mono 16-bit WAV file piece by piece through POSIX calls while a run goes on. Open puts
 * down a header with the largest sizes, Append adds samples up to a byte limit, and Close goes
 * back to fill in the real sizes. A negative fd_ means that no file is open, and failure_ holds
 * the reason for the last failure.
 */
#include "platform/hosts/headless/wav_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kit {

namespace {

constexpr size_t kHeaderBytes = 44;
constexpr off_t kRiffSizeAt = 4;
constexpr off_t kDataSizeAt = 40;

void Put(char* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// write may take just part of the data or be interrupted by a signal, so the loop goes on from
// where it stopped.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool PutSize(int fd, off_t at, uint32_t value) {
  char bytes[4];
  Put(bytes, value, 4);
  return ::pwrite(fd, bytes, 4, at) == 4;
}

}  // namespace

WavCapture::~WavCapture() { Close(); }

bool WavCapture::Open(const std::string& path, int rate, uint64_t mostDataBytes) {
  Close();
  dataBytes_ = 0;
  // Made even, so the limit does not cut a sample in half: 1001 becomes 1000.
  mostDataBytes_ = std::min(mostDataBytes, kMostDataBytes) & ~uint64_t{1};
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return Fail();
  // Sizes for a file as long as it gets: what a reader of a pipe, or of a
  // run that never finished, goes by. Close writes the real ones.
  char header[kHeaderBytes];
  std::memcpy(header, "RIFF\0\0\0\0WAVEfmt ", 16);
  Put(header + 4, static_cast<uint32_t>(36 + kMostDataBytes), 4);
  Put(header + 16, 16, 4);
  Put(header + 20, 1, 2);  // PCM
  Put(header + 22, 1, 2);  // mono
  Put(header + 24, static_cast<uint32_t>(rate), 4);
  Put(header + 28, static_cast<uint32_t>(rate) * 2, 4);
  Put(header + 32, 2, 2);
  Put(header + 34, 16, 2);
  std::memcpy(header + 36, "data", 4);
  Put(header + 40, static_cast<uint32_t>(kMostDataBytes), 4);
  return WriteAll(fd_, header, kHeaderBytes) || Fail();
}

bool WavCapture::Append(std::span<const int16_t> samples) {
  if (fd_ < 0) return false;
  // Room in whole samples: with a limit of 1000 bytes and 996 written, 2 fit. Of 5 samples given,
  // the first 2 are still written before the capture closes.
  const size_t room = static_cast<size_t>((mostDataBytes_ - dataBytes_) / 2);
  const size_t count = std::min(samples.size(), room);
  bytes_.resize(count * 2);
  for (size_t i = 0; i < count; ++i) Put(&bytes_[2 * i], static_cast<uint16_t>(samples[i]), 2);
  if (!WriteAll(fd_, bytes_.data(), bytes_.size())) return Fail();
  dataBytes_ += bytes_.size();
  if (count == samples.size()) return true;
  failure_ = "a WAV file holds at most 4 GiB";
  Close();
  return false;
}

bool WavCapture::Close() {
  if (fd_ < 0) return true;
  const auto data = static_cast<uint32_t>(dataBytes_);
  // A pipe cannot be written back on; its reader has the stream as it came.
  const bool sized = (PutSize(fd_, kRiffSizeAt, 36 + data) && PutSize(fd_, kDataSizeAt, data)) ||
                     errno == ESPIPE;
  const bool closed = ::close(fd_) == 0;
  // Cleared even when close fails, so a second Close, such as the destructor's, does nothing.
  fd_ = -1;
  if (sized && closed) return true;
  failure_ = std::strerror(errno);
  return false;
}

bool WavCapture::Fail() {
  // The reason is read first, because close may change errno.
  failure_ = std::strerror(errno);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return false;
}

}  // namespace kit
