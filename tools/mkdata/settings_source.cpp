/*
 * Checks that the source holds one number from 0 to 5, both ends allowed, and returns it as typed:
 * 0.50 stays 0.50, with a line end added.
 */
#include "tools/mkdata/settings_source.h"

namespace mkdata {

std::string BuildSettings(const SourceText& source) {
  if (source.lines.size() != 1) source.Fail(0, "settings hold exactly one number");
  const SourceLine& line = source.lines[0];
  auto words = SplitWords(line.text);
  double pace = 0;
  if (words.size() != 1 || !ParseDouble(words[0], pace)) source.Fail(line.number, "not a single number");
  if (pace < 0 || pace > 5) source.Fail(line.number, "a pace outside 0..5 seconds per step");
  return words[0] + "\n";
}

}  // namespace mkdata
