// A demo file read whole and checked line by line before its run starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct Demo {
  std::string text;
  double clock = 0;   // time of day at host time 0
  uint32_t seed = 0;
  // The records after the header: their lines' starts and ends in text.
  std::vector<std::pair<uint32_t, uint32_t>> records;

  size_t size() const { return records.size(); }
  std::string_view Record(size_t i) const {
    return std::string_view(text).substr(records[i].first, records[i].second - records[i].first);
  }
  int LineOf(size_t i) const { return static_cast<int>(i) + kHeaderLines + 1; }

  static constexpr int kHeaderLines = 3;  // version, clock, seed
};

// False with "demo line N: reason" when text is not a demo this game reads:
// not a demo at all, a newer version, or a damaged line. A last line without
// its end of line was cut short as it was written and is left out.
bool ReadDemo(std::string text, Demo& demo, std::string& error);

}  // namespace kit
