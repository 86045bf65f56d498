/*
 * Writes a demo through one file descriptor. Open looks at what stands at the path and picks the
 * partial file or the straight way; both end in OpenFile. Write remembers a failure in failed_,
 * which Finish reads to decide on the rename. The destructor just closes, so a sink dropped
 * without Finish leaves the partial file under its own name.
 */
#include "platform/hosts/replay/demo_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kit {

DemoFileSink::~DemoFileSink() {
  if (fd_ >= 0) ::close(fd_);
}

bool DemoFileSink::Open(const std::string& path, std::string& reason) {
  struct stat st {};
  const bool there = ::stat(path.c_str(), &st) == 0;
  if (there && !S_ISREG(st.st_mode)) return OpenStraight(path, reason);
  path_ = path;
  // Through a link to the demo: the rename replaces the file, not the link.
  char real[PATH_MAX];
  if (there && ::realpath(path.c_str(), real) != nullptr) path_ = real;
  partial_ = path_ + std::string(kPartialDemoSuffix);
  return OpenFile(partial_, reason);
}

bool DemoFileSink::OpenStraight(const std::string& path, std::string& reason) {
  path_ = path;
  partial_.clear();
  return OpenFile(path_, reason);
}

bool DemoFileSink::OpenFile(const std::string& file, std::string& reason) {
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ >= 0) return true;
  reason = std::strerror(errno);
  return false;
}

bool DemoFileSink::Write(std::string_view text, std::string& reason) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    // A signal came before any byte was written: try again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      reason = written < 0 ? std::strerror(errno) : "nothing written";
      return false;
    }
    // A write may take only part of the text; the loop goes on with the rest.
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool DemoFileSink::Finish(std::string& reason) {
  // Taking fd_ away makes a second Finish do nothing and keeps the destructor from closing it
  // again.
  const int fd = std::exchange(fd_, -1);
  if (fd < 0) return true;
  // Only a demo that went out whole takes the old one's place.
  const bool replace = !partial_.empty() && !failed_;
  // The data reaches the disk before the name moves to it; the other order could leave a damaged
  // demo at NAME after a crash.
  const bool ok =
      !replace || (::fsync(fd) == 0 && std::rename(partial_.c_str(), path_.c_str()) == 0);
  // Read before close, which may change errno.
  if (!ok) reason = std::strerror(errno);
  ::close(fd);
  return ok;
}

}  // namespace kit
