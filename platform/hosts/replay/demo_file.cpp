/*
 * Checks a demo's text and indexes its records. ReadDemo keeps the text whole, takes the version,
 * clock and seed from the first three lines, and stores just the offset of each later line.
 * Demo::Record cuts a line out again when asked, so a record is parsed once here for the check and
 * again by whoever needs its fields.
 */
#include "platform/hosts/replay/demo_file.h"

#include <charconv>

#include "platform/host/quoted_text.h"
#include "platform/hosts/replay/demo_format.h"

namespace kit {

namespace {

bool Fail(std::string& error, int line, const std::string& reason) {
  error = "demo line " + std::to_string(line) + ": " + reason;
  return false;
}

// The number must fill the rest of the line: a sign, a trailing space or a version below 1 is
// refused.
bool CheckVersion(std::string_view line, int& version, std::string& reason) {
  const std::string magic = std::string(kDemoMagic) + " ";
  if (line.substr(0, magic.size()) != magic) {
    reason = "not a demo (a demo starts with '" + magic + std::to_string(kDemoVersion) + "')";
    return false;
  }
  const std::string_view number = line.substr(magic.size());
  const auto [end, failed] = std::from_chars(number.data(), number.data() + number.size(), version);
  if (failed != std::errc() || end != number.data() + number.size() || version < 1) {
    reason = "bad version " + Quoted(number);
    return false;
  }
  if (version > kDemoVersion) {
    reason = "a demo of version " + std::to_string(version) + ", newer than this game reads (" +
             std::to_string(kDemoVersion) + ")";
    return false;
  }
  return true;
}

}  // namespace

std::string_view Demo::Record(size_t i) const {
  // The view points into text and holds only while text is unchanged. The end of line and a '\r'
  // before it are dropped, as ReadDemo did when it checked the line.
  std::string_view line = std::string_view(text).substr(starts[i]);
  line = line.substr(0, line.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

bool ReadDemo(std::string text, Demo& demo, std::string& error) {
  demo = {};
  demo.text = std::move(text);
  // This limit also keeps every offset in starts within its 32 bits.
  if (demo.text.size() > kMostDemoBytes)
    return Fail(error, 1, "larger than a demo may be (64 MiB)");
  const std::string_view all = demo.text;
  std::string reason;
  DemoRecord record;
  int line = 0;
  size_t start = 0;
  // A piece after the last end of line was cut short as it was written.
  for (size_t end; (end = all.find('\n', start)) != std::string_view::npos; start = end + 1) {
    ++line;
    // An empty line has no character of its own before its end; without end > start the test would
    // look at the line before, or ahead of the text.
    const size_t stop = end > start && all[end - 1] == '\r' ? end - 1 : end;
    const std::string_view content = all.substr(start, stop - start);
    if (line == 1) {
      if (!CheckVersion(content, demo.version, reason)) return Fail(error, line, reason);
      continue;
    }
    if (!ParseRecord(content, record, reason)) return Fail(error, line, reason);
    const bool header = record.kind == DemoKind::kClock || record.kind == DemoKind::kSeed;
    if (line == 2 && record.kind != DemoKind::kClock)
      return Fail(error, line, "the second line gives the clock");
    if (line == 3 && record.kind != DemoKind::kSeed)
      return Fail(error, line, "the third line gives the seed");
    if (line == 2) demo.clock = record.time;
    if (line == 3) demo.seed = record.seed;
    if (line > Demo::kHeaderLines) {
      if (header) return Fail(error, line, "the clock and seed come once, on lines 2 and 3");
      demo.starts.push_back(static_cast<uint32_t>(start));
    }
  }
  // No line was finished. What there is gets the version check first, so that text of another kind
  // is reported as such and not as a demo that ends early.
  if (line == 0) {
    if (all.empty()) return Fail(error, 1, "not a demo (it is empty)");
    if (!CheckVersion(all, demo.version, reason)) return Fail(error, 1, reason);
  }
  if (line < Demo::kHeaderLines)
    return Fail(error, line + 1, "the demo ends before its clock and seed");
  return true;
}

}  // namespace kit
