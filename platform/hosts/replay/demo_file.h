// A demo file read whole and checked line by line before its run starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/replay/demo_format.h"

namespace kit {

struct Demo {
  std::string text;
  int version = kDemoVersion;  // of the file: its checks' checksum follows it
  double clock = 0;   // time of day at host time 0
  uint32_t seed = 0;
  // The records after the header: where their lines start in text.
  std::vector<uint32_t> starts;

  size_t size() const { return starts.size(); }
  std::string_view Record(size_t i) const;
  int LineOf(size_t i) const { return static_cast<int>(i) + kHeaderLines + 1; }

  static constexpr int kHeaderLines = 3;  // version, clock, seed
};

// The largest demo read: a ten-minute game takes about 0.35 MB, so this
// holds some thirty hours of play, and a hostile file costs a bounded amount
// of memory.
inline constexpr size_t kMostDemoBytes = size_t{64} << 20;

// False with "demo line N: reason" when text is not a demo this game reads:
// not a demo at all, a newer version, a damaged line, or more than
// kMostDemoBytes. A last line without its end of line was cut short as it
// was written and is left out.
bool ReadDemo(std::string text, Demo& demo, std::string& error);

}  // namespace kit
