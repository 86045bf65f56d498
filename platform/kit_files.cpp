// The file layer: DOS-style relative paths below the game folder, whole-file
// reads, and saves that never leave a half-written file in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/kit.h"

namespace kit {

// With root "/g", "A\B" becomes "/g/A/B". An empty root gets no slash, which would make the path
// absolute.
std::string Kit::HostPath(std::string_view path) const {
  std::string out = machine_.root;
  if (!out.empty() && out.back() != '/') out += '/';
  for (const char ch : path) out += ch == '\\' ? '/' : ch;
  return out;
}

int Kit::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) const {
  // Cleared before anything can fail, so an error never leaves the caller with old data.
  bytes.clear();
  const std::string host = HostPath(path);
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kErrOpenFile;
  struct stat st {};
  // A directory can be opened for reading too, so the type is checked here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kErrReadFile;
  }
  // The size is only a hint; the loop reads until the end, whatever the length turns out to be.
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      bytes.clear();
      return kErrReadFile;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return 0;
}

namespace {

// One write may take only part of the data, so this goes on from where it stopped and retries when
// a signal interrupts.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool Kit::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) const {
  const std::string target = HostPath(path);
  // The temporary file sits beside the target because a rename cannot cross file systems.
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // A replaced file keeps its permissions; a new one gets the usual rw-r--r--.
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // The data is flushed before the rename, so the target's name is not given to contents still
  // unwritten.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
            ::fsync(fd) == 0;
  // Close comes first in the expression so that it runs even after a failure.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace kit
