#include "platform/files/posix_game_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/types.h"

namespace kit {

namespace {

namespace fs = std::filesystem;

// What a save's temporary file is called beside its target: NAME + this +
// the six characters mkstemp picks.
constexpr std::string_view kSavingMark = ".saving-";
constexpr size_t kUniqueLetters = 6;
// NAME.recovered, then NAME.recovered.2 and on, never over another file.
constexpr std::string_view kRecoveredMark = ".recovered";
constexpr int kMostRecoveryNames = 1000;

std::string Reason() { return std::strerror(errno); }

// 0, kErrOpenFile or kErrReadFile; missing tells a file that is not there
// from one that is there but cannot be read.
int ReadWhole(const std::string& path, std::vector<uint8_t>& bytes, bool& missing) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  missing = fd < 0 && (errno == ENOENT || errno == ENOTDIR);
  if (fd < 0) return kErrOpenFile;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kErrReadFile;
  }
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

bool IsSavingName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kUniqueLetters || !name.starts_with(prefix)) return false;
  for (const char c : name.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// A save holds a lock on its temporary file until it is renamed; the kernel
// lets go of a killed save's lock, so a temporary file nobody holds is a
// leftover.
void RemoveLeftovers(const std::string& target) {
  const fs::path file(target);
  const std::string prefix = file.filename().string() + std::string(kSavingMark);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!IsSavingName(entry.path().filename().string(), prefix)) continue;
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(entry.path().c_str());
    ::close(fd);
  }
}

bool WriteAtomic(const std::string& target, std::span<const uint8_t> bytes, std::string& reason) {
  RemoveLeftovers(target);
  std::string temp = target + std::string(kSavingMark) + std::string(kUniqueLetters, 'X');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    reason = Reason();
    return false;
  }
  // A replaced file keeps its permissions; a new one gets the usual rw-r--r--.
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // Renamed while still open and locked, so that no other save takes it for a leftover.
  const bool ok = ::flock(fd, LOCK_EX) == 0 && ::fchmod(fd, mode) == 0 &&
                  WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0 &&
                  std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    reason = Reason();
    ::unlink(temp.c_str());
  }
  ::close(fd);
  return ok;
}

// The folder and the folders above it, made as the player's alone
// (rwx------) where missing, as for any folder of a user's data.
bool MakeFolders(const std::string& folder, std::string& reason) {
  const std::string path = folder + "/";
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) {
      reason = Reason();
      return false;
    }
  }
  return true;
}

std::string FolderOf(const std::string& file) { return file.substr(0, file.rfind('/')); }

// A new file, never over another; removed again when it cannot be written
// whole. 0, or the errno of what failed.
int WriteNew(const std::string& file, std::span<const uint8_t> bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const int failure = written ? 0 : errno;
  if (::close(fd) == 0 && written) return 0;
  ::unlink(file.c_str());
  return failure != 0 ? failure : EIO;
}

// Told apart as ReadWhole does: a file that is there but cannot be read is
// still the one read.
bool IsThere(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::string Full(const std::string& path) {
  std::error_code error;
  const fs::path full = fs::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

// The set's own path of a level file, "" for any other file or without a set.
std::string SetPath(const GameFolders& folders, std::string_view path) {
  constexpr std::string_view kLevels = "DATA\\LEVELS\\";
  if (folders.levels.empty() || !path.starts_with(kLevels)) return "";
  const std::string_view name = path.substr(kLevels.size());
  if (name.empty() || name.find('\\') != std::string_view::npos) return "";
  return NativePath(folders.levels, name);
}

}  // namespace

std::string NativePath(const std::string& folder, std::string_view path) {
  std::string out = folder;
  if (!out.empty() && out.back() != '/') out += '/';
  for (const char ch : path) out += ch == '\\' ? '/' : ch;
  return out;
}

std::string PosixGameFiles::FilePlace(std::string_view path, bool saving) {
  const std::string inSet = saving ? "" : SetPath(folders_, path);
  if (!inSet.empty() && IsThere(inSet)) return Full(inSet);
  const std::string shipped = Full(NativePath(folders_.root, path));
  if (folders_.user.empty()) return shipped;
  const std::string own = Full(NativePath(folders_.user, path));
  if (saving || IsThere(own)) return own;
  return IsThere(shipped) ? shipped : own + " or " + shipped;
}

int PosixGameFiles::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) {
  bool missing = false;
  const std::string inSet = SetPath(folders_, path);
  if (!inSet.empty()) {
    const int result = ReadWhole(inSet, bytes, missing);
    if (!missing) return result;
  }
  if (!folders_.user.empty()) {
    const int result = ReadWhole(NativePath(folders_.user, path), bytes, missing);
    if (!missing) return result;
  }
  return ReadWhole(NativePath(folders_.root, path), bytes, missing);
}

bool WriteUserFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& reason) {
  return MakeFolders(FolderOf(path), reason) && WriteAtomic(path, bytes, reason);
}

bool PosixGameFiles::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                                     std::string& reason) {
  if (folders_.user.empty()) return WriteAtomic(NativePath(folders_.root, path), bytes, reason);
  return WriteUserFileAtomic(NativePath(folders_.user, path), bytes, reason);
}

std::string PosixGameFiles::WriteRecoveryFile(std::string_view path, std::span<const uint8_t> bytes,
                                              std::string& reason) {
  reason = "no folder of the player's to keep it in";
  const std::string name = fs::path(NativePath("", path)).filename().string();
  for (const std::string& folder : folders_.recovery) {
    if (!MakeFolders(folder, reason)) continue;
    for (int n = 1; n <= kMostRecoveryNames; ++n) {
      std::string file = NativePath(folder, name) + std::string(kRecoveredMark);
      if (n > 1) file.append(".").append(std::to_string(n));
      const int failure = WriteNew(file, bytes);
      if (failure == 0) return Full(file);
      reason = std::strerror(failure);
      if (failure != EEXIST) break;
    }
  }
  return "";
}

bool PosixGameFiles::ProgramExists(std::string_view name) {
  if (name.empty()) return false;
  std::error_code error;
  return fs::is_regular_file(NativePath(folders_.root, "ROUTINES/" + std::string(name)), error);
}

}  // namespace kit
