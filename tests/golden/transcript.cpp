/*
 * Turns the outcome of a headless run into text lines and compares two such lists. DescribeRun
 * appends in a fixed order to the caller's list, keeping text in full and reducing pixels, sound
 * and files to 64-bit hashes. ReadFolderState has to be called once before the run and once after
 * it, since file changes come out only as the difference of the two states. WriteLines and
 * ReadLines carry a list to disk and back, and FirstDifference finds where two lists part.
 */
#include "tests/golden/transcript.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace golden {

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One line per line of text; a last line without its line end is marked so.
void AddText(std::string_view kind, std::string_view text, std::vector<std::string>& lines) {
  // With kind "out", "a\nb" gives "out a" and "out(no line end) b"; empty text gives no line at
  // all.
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(std::string(kind) + "(no line end) " + std::string(text));
      return;
    }
    lines.push_back(std::string(kind) + " " + std::string(text.substr(0, end)));
    text.remove_prefix(end + 1);
  }
}

void AddSound(const fs::path& wavPath, std::vector<std::string>& lines) {
  const std::vector<uint8_t> wav = ReadBytes(wavPath);
  constexpr size_t kHeader = 44;
  // The size is tested first, so the reads of bytes 0 to 3 and 24 to 27 stay inside the data. A
  // file that cannot be opened reads as empty and ends here too.
  if (wav.size() < kHeader || !std::equal(wav.begin(), wav.begin() + 4, "RIFF")) {
    lines.push_back("sound none");
    return;
  }
  // Little-endian: 0x44, 0xAC, 0, 0 is 44100. The cast keeps a high top byte out of int's sign
  // bit.
  const size_t rate = wav[24] | wav[25] << 8 | wav[26] << 16 | static_cast<size_t>(wav[27]) << 24;
  // Bytes per second; at least 2, so the loop below advances even when the header gives rate 0.
  const size_t second = std::max<size_t>(rate, 1) * 2;  // 16-bit mono
  const std::span<const uint8_t> data = std::span(wav).subspan(kHeader);
  lines.push_back("sound " + std::to_string(data.size() / 2) + " samples at " +
                  std::to_string(rate) + " Hz");
  for (size_t at = 0; at < data.size(); at += second) {
    // The last block may be short: 100000 bytes at 44100 Hz make blocks of 88200 and 11800.
    const auto block = data.subspan(at, std::min(second, data.size() - at));
    lines.push_back("sound " + std::to_string(at / second) + "s " + Hex(Fnv1a(block)));
  }
}

}  // namespace

uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t hash) {
  for (const uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  // Sixteen digits, zero-padded, and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

FolderState ReadFolderState(const fs::path& root) {
  FolderState state;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::vector<uint8_t> bytes = ReadBytes(entry.path());
    // The map sorts by path, so the order in which the directory is walked does not matter.
    state[fs::relative(entry.path(), root).generic_string()] =
        std::to_string(bytes.size()) + " " + Hex(Fnv1a(bytes));
  }
  return state;
}

void DescribeRun(const kit::HeadlessResult& result, const fs::path& wavPath,
                 const FolderState& before, const FolderState& after,
                 std::vector<std::string>& lines) {
  lines.push_back("status " + std::to_string(result.status));
  for (const std::string& line : result.log) lines.push_back("log " + line);
  AddText("out", result.textOut, lines);
  AddText("err", result.errorOut, lines);
  for (const auto& [file, text] : result.dumps) AddText("dump " + file, text, lines);
  for (const auto& [file, shot] : result.shots) {
    // The pixel hash seeds the palette's, so one value covers both.
    const uint64_t pixels = Fnv1a(shot.pixels);
    lines.push_back("shot " + file + " " + Hex(Fnv1a(shot.palette, pixels)));
  }
  AddSound(wavPath, lines);
  for (const auto& [path, state] : after) {
    const auto old = before.find(path);
    if (old == before.end() || old->second != state) lines.push_back("file " + path + " " + state);
  }
  for (const auto& [path, state] : before) {
    if (!after.contains(path)) lines.push_back("file " + path + " gone");
  }
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
}

size_t FirstDifference(const std::vector<std::string>& expected,
                       const std::vector<std::string>& actual) {
  const size_t common = std::min(expected.size(), actual.size());
  for (size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) return i + 1;
  }
  // When one list is the start of the other, the first extra line differs: 3 lines against 5 give
  // 4.
  return expected.size() == actual.size() ? 0 : common + 1;
}

}  // namespace golden
