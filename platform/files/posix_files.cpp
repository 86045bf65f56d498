/*
 * Reads and saves game files over up to three layers of folders: the level set, the player's
 * folder and the game folder. Reads try the layers in that order through ReadWhole, whose missing
 * flag decides whether the next one is tried. Saves skip the set and go to a single folder, by way
 * of a temporary file that WriteAtomic renames over the target. GameFilePlace walks the same
 * layers with IsThere, so that a message names the file a read would pick. The functions keep no
 * state between calls; the folders come in with each one.
 */
#include "platform/files/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/types.h"

namespace kit {

namespace {

// 0, kErrOpenFile or kErrReadFile; missing tells a file that is not there
// from one that is there but cannot be read.
int ReadWhole(const std::string& path, std::vector<uint8_t>& bytes, bool& missing) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // ENOTDIR, a plain file where a folder was expected, counts as missing too. Any other error
  // leaves missing false, which ends the search in ReadGameFile.
  missing = fd < 0 && (errno == ENOENT || errno == ENOTDIR);
  if (fd < 0) return kErrOpenFile;
  struct stat st {};
  // Opening a folder for reading succeeds, so the kind of file is checked here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kErrReadFile;
  }
  // The size only saves reallocations; the loop reads until end of file, so a file that changes
  // length meanwhile is still taken as read.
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
    // One write may take fewer bytes than asked: 10 of 25 leaves data 10 further on and size 15
    // for the next round.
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

bool WriteAtomic(const std::string& target, std::span<const uint8_t> bytes) {
  // Beside the target, because rename cannot cross file systems. mkstemp replaces the six X's in
  // place, so temp then holds the real name for the rename and the unlink.
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // A replaced file keeps its permissions; a new one gets the usual rw-r--r--.
  struct stat st {};
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  // Synced before the rename, so that the target's name does not come to stand for bytes not yet
  // on disk.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
            ::fsync(fd) == 0;
  // close stands first so that it runs even when an earlier step failed; its own failure also
  // stops the rename.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// The folders above the file, made as the player's alone (rwx------) where
// missing, as for any folder of a user's data.
bool MakeFoldersAbove(const std::string& file) {
  // Starts at 1 to pass over a leading slash: "/a/b/f" makes "/a", then "/a/b", and leaves the
  // last part for the file. Folders already there give EEXIST and are accepted.
  for (size_t slash = file.find('/', 1); slash != std::string::npos;
       slash = file.find('/', slash + 1)) {
    const std::string folder = file.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Told apart as ReadWhole does: a file that is there but cannot be read is
// still the one read.
bool IsThere(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::string Full(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

// The set's own path of a level file, "" for any other file or without a set.
std::string SetPath(const GameFolders& folders, std::string_view path) {
  // Compared before NativePath turns the backslashes, so the prefix must match in the programs'
  // own spelling. With a set in /s, DATA\LEVELS\vol1.dat becomes /s/vol1.dat; a further backslash
  // in the name rules the set out.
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

std::string GameFilePlace(const GameFolders& folders, std::string_view path, bool saving) {
  const std::string inSet = saving ? "" : SetPath(folders, path);
  if (!inSet.empty() && IsThere(inSet)) return Full(inSet);
  const std::string shipped = Full(NativePath(folders.root, path));
  if (folders.user.empty()) return shipped;
  const std::string own = Full(NativePath(folders.user, path));
  if (saving || IsThere(own)) return own;
  return IsThere(shipped) ? shipped : own + " or " + shipped;
}

int ReadGameFile(const GameFolders& folders, std::string_view path, std::vector<uint8_t>& bytes) {
  bool missing = false;
  const std::string inSet = SetPath(folders, path);
  if (!inSet.empty()) {
    const int result = ReadWhole(inSet, bytes, missing);
    if (!missing) return result;
  }
  if (!folders.user.empty()) {
    const int result = ReadWhole(NativePath(folders.user, path), bytes, missing);
    if (!missing) return result;
  }
  return ReadWhole(NativePath(folders.root, path), bytes, missing);
}

bool WriteGameFileAtomic(const GameFolders& folders, std::string_view path,
                         std::span<const uint8_t> bytes) {
  // Without a player's folder, no folders are made: the save fails if the target's folder is
  // missing below root.
  if (folders.user.empty()) return WriteAtomic(NativePath(folders.root, path), bytes);
  return WriteUserFileAtomic(NativePath(folders.user, path), bytes);
}

bool WriteUserFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
  return MakeFoldersAbove(path) && WriteAtomic(path, bytes);
}

bool GameProgramExists(const GameFolders& folders, std::string_view name) {
  if (name.empty()) return false;
  std::error_code error;
  // Looks in root alone, so a program in the player's folder does not count. With the error
  // argument, a failed check gives false instead of throwing.
  return std::filesystem::is_regular_file(NativePath(folders.root, "ROUTINES/" + std::string(name)),
                                          error);
}

}  // namespace kit
