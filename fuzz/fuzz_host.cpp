/*
 * Runs one kit on one host for the whole process, with files in a scratch folder and a clock that
 * moves forward only in SleepUntil. StartSession makes both on its first call and resets them on
 * every call, so a new session ends the state of the one before. PutFile and GetFile go through
 * HostFile, which maps a program's path into the folder. A set-up step that fails aborts, which
 * the fuzzer reports like a crash.
 */
#include "fuzz/fuzz_host.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/posix_files.h"
#include "platform/kit/kit_access.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kScratchPrefix = "voltrane-fuzz-";

fs::path ScratchBase() {
  std::error_code error;
  return fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
             ? fs::path("/dev/shm")
             : fs::temp_directory_path();
}

// The folders of fuzz processes that are gone: a crash, the usual end of a
// fuzz job, skips the removal at exit.
void RemoveStaleFolders(const fs::path& base) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    // A name with no number after the prefix gives 0, which kill would take as this process's own
    // group. Signal 0 only tests for existence; EPERM means a live process of another user, whose
    // folder stays.
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + kScratchPrefix.size()));
    if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), error);
  }
}

// One scratch folder per process, named after it, in memory where the system
// has such a folder (the editor's save syncs its file), removed at exit.
class ScratchFolder {
 public:
  ScratchFolder() {
    const fs::path base = ScratchBase();
    RemoveStaleFolders(base);
    path_ = base / (std::string(kScratchPrefix) + std::to_string(::getpid()));
    std::error_code error;
    // The sweep above spares this process's own id, which is alive, so a folder left by an earlier
    // process with the same id goes here; create_directory returns false for one that exists.
    fs::remove_all(path_, error);
    if (!fs::create_directory(path_, error)) {
      std::fprintf(stderr, "fuzz: cannot make %s\n", path_.c_str());
      std::abort();
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const std::string& ScratchPath() {
  static const ScratchFolder folder;
  return folder.Path();
}

fs::path HostFile(std::string_view path) { return kit::NativePath(ScratchPath(), path); }

}  // namespace

FuzzHost::FuzzHost() { SetFolders({ScratchPath(), ""}); }

void FuzzHost::Restart() {
  now_ = 0;
  sleepsLeft_ = kDefaultSleeps;
}

void FuzzHost::PutFile(std::string_view path, std::span<const uint8_t> bytes) const {
  const fs::path file = HostFile(path);
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
    std::abort();
  }
}

std::vector<uint8_t> FuzzHost::GetFile(std::string_view path) const {
  std::ifstream in(HostFile(path), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

double FuzzHost::SleepUntil(const kit::WaitRequest& request, kit::InputState&) {
  // With a budget of 2, two sleeps return and the third throws.
  if (--sleepsLeft_ < 0) throw kit::ProgramExit{"", 0};
  // A deadline already past leaves the clock where it is.
  if (request.deadline > now_) now_ = request.deadline;
  return now_;
}

Session StartSession(int layers, int soundSlots) {
  // Made before the kit, so destroyed after it at exit.
  static FuzzHost host;
  static kit::Kit kit(host);
  kit.KitStop();
  host.Restart();
  // The kit's clock is the host's as of the last wait.
  kit::KitAccess::Machine(kit).now = host.Now();
  kit::KitAccess::Machine(kit).rng = kit::SeedState(host.Seed());
  if (kit.KitStart(layers, soundSlots, 0) != 0) {
    std::fputs("fuzz: the kit does not start\n", stderr);
    std::abort();
  }
  return {host, kit};
}

}  // namespace fuzz
