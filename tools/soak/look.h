// One look at a running program: the "name value" lines of its state dump.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soak {

struct Look {
  std::string text;  // the dump as the program wrote it
  std::vector<std::pair<std::string, std::string>> fields;

  const std::string* Find(std::string_view name) const;
  // False when the field is missing or not a number of that kind.
  bool Int(std::string_view name, long& value) const;
  bool Real(std::string_view name, double& value) const;  // NaN and infinity read as numbers
  // Every whole number of a list field ("bricks", "row3"); false if one is not.
  bool Ints(std::string_view name, std::vector<int>& values) const;
  // A field read for a decision, where a missing field counts as fallback.
  long IntOr(std::string_view name, long fallback) const;
  double RealOr(std::string_view name, double fallback) const;
};

Look ReadLook(std::string text);

}  // namespace soak
