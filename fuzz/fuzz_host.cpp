#include "fuzz/fuzz_host.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/input_events.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// One scratch folder per process, in memory where the system has such a
// folder (the editor's save syncs its file), removed when the process ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "voltrane-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("fuzz: cannot make a scratch folder");
      std::abort();
    }
    path_ = pattern;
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

fs::path HostFile(std::string_view path) {
  std::string relative(path);
  for (char& c : relative)
    if (c == '\\') c = '/';
  return fs::path(ScratchPath()) / relative;
}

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

void FuzzHost::SleepUntil(double deadline, kit::MachineState&, bool) {
  if (--sleepsLeft_ < 0) throw kit::ProgramExit{"", 0};
  if (deadline > now_) now_ = deadline;
}

Session StartSession(int layers, int soundSlots) {
  static FuzzHost host;
  static kit::Kit kit(host);
  kit.KitStop();
  host.Restart();
  kit.Machine().rng = kit::SeedState(1);
  if (kit.KitStart(layers, soundSlots, 0) != 0) {
    std::fputs("fuzz: the kit does not start\n", stderr);
    std::abort();
  }
  return {host, kit};
}

}  // namespace fuzz
