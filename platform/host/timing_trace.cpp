/*
 * Turns timing events into text lines in one memory buffer and moves that buffer to an unbuffered
 * C stream in blocks. The event methods go through Line, which makes room first and then lets
 * Append copy the pieces without a check of its own. Flush empties the buffer, and Close flushes
 * before it closes the stream. With no file open, Line and Flush do nothing.
 */
#include "platform/host/timing_trace.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace kit {

namespace {

// A minute of play writes about 400 KB: half the buffer is written about
// once a minute, between frames.
constexpr size_t kBufferBytes = size_t{1} << 20;
// The room Line secures before it appends: a name cut to 64 characters, the event word, a number
// of at most 20 characters and the blanks fit in it.
constexpr size_t kLongestLine = 128;

}  // namespace

TimingTrace::~TimingTrace() { Close(); }

TimingTrace::TimingTrace(TimingTrace&& other) noexcept { *this = std::move(other); }

TimingTrace& TimingTrace::operator=(TimingTrace&& other) noexcept {
  if (this == &other) return *this;
  Close();
  file_ = std::exchange(other.file_, nullptr);
  buffer_ = std::move(other.buffer_);
  // The source is left with no file and no bytes, so its destructor has nothing to flush or close.
  used_ = std::exchange(other.used_, 0);
  return *this;
}

void TimingTrace::Close() {
  if (file_ == nullptr) return;
  Flush();
  std::fclose(file_);
  file_ = nullptr;
}

bool TimingTrace::Open(const std::string& path, std::string& reason) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  // The buffer is ours, so the stream needs none.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  buffer_ = std::make_unique<char[]>(kBufferBytes);
  used_ = 0;
  return true;
}

void TimingTrace::Program(std::string_view name, double t) {
  Line("program", t, nullptr, name.substr(0, kLongestLine / 2));
}

void TimingTrace::Line(std::string_view kind, double t, const double* deadline,
                       std::string_view name) {
  if (file_ == nullptr) return;
  if (kBufferBytes - used_ < kLongestLine) Flush();
  Append(kind);
  if (!name.empty()) {
    Append(" ");
    Append(name);
  }
  for (const double* value : {static_cast<const double*>(&t), deadline}) {
    if (value == nullptr) continue;
    char digits[24];
    // Rounded, not cut: 0.0166667 s becomes 16667.
    const auto micros = static_cast<long long>(std::llround(*value * 1e6));
    const auto end = std::to_chars(digits, digits + sizeof digits, micros).ptr;
    Append(" ");
    Append({digits, static_cast<size_t>(end - digits)});
  }
  Append("\n");
}

void TimingTrace::Append(std::string_view text) {
  std::memcpy(buffer_.get() + used_, text.data(), text.size());
  used_ += text.size();
}

void TimingTrace::FlushIfHalfFull() {
  if (used_ >= kBufferBytes / 2) Flush();
}

void TimingTrace::Flush() {
  if (file_ == nullptr || used_ == 0) return;
  std::fwrite(buffer_.get(), 1, used_, file_);
  used_ = 0;
}

}  // namespace kit
