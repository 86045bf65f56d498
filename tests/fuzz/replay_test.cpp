// Every fuzz seed and every kept finding through its target's entry, as the
// fuzzer would run it: a reader that starts to crash on a known input, or a
// finding whose mend is undone, fails here in the normal builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/entries.h"

namespace {

namespace fs = std::filesystem;

std::string Env(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void Replay(const fuzz::Target& target, const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    // Printed first: a fault ends the process before the test can name it.
    std::fprintf(stderr, "%s: %s\n", std::string(target.name).c_str(), file.c_str());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    target.run(bytes);
  }
}

}  // namespace

namespace fuzz {
// Test names carry the target's name; this keeps its bytes out of them.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {

class FuzzReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, SeedsRunClean) {
  const fs::path dir = fs::path(Env("VOLTRANE_BINARY_DIR", "build")) / "fuzz" / "seeds" /
                       std::string(GetParam().name);
  const std::vector<fs::path> seeds = FilesIn(dir);
  ASSERT_FALSE(seeds.empty()) << "no seeds in " << dir;
  Replay(GetParam(), seeds);
}

TEST_P(FuzzReplay, KeptFindingsRunClean) {
  const fs::path dir = fs::path(Env("VOLTRANE_SOURCE_DIR", ".")) / "fuzz" / "regressions" /
                       std::string(GetParam().name);
  Replay(GetParam(), FilesIn(dir));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
