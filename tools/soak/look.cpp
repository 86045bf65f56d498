/*
 * Parses a program's text dump into name and value fields and reads them back by name. ReadLook
 * cuts each line at its first blank; the typed getters go through Find and convert the text at
 * each call. IntOr and RealOr wrap them for callers with a default.
 */
#include "tools/soak/look.h"

#include <charconv>
#include <cstdlib>

namespace soak {

Look ReadLook(std::string text) {
  Look look;
  look.text = std::move(text);
  std::string_view rest = look.text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) {
      if (!line.empty()) look.fields.emplace_back(line, std::string());
      continue;
    }
    look.fields.emplace_back(line.substr(0, space), line.substr(space + 1));
  }
  return look;
}

const std::string* Look::Find(std::string_view name) const {
  // A linear search in dump order: of two fields with the same name the first wins.
  for (const auto& [key, value] : fields)
    if (key == name) return &value;
  return nullptr;
}

bool Look::Int(std::string_view name, long& value) const {
  const std::string* text = Find(name);
  if (text == nullptr || text->empty()) return false;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, value);
  return ec == std::errc{} && ptr == end;
}

bool Look::Real(std::string_view name, double& value) const {
  const std::string* text = Find(name);
  if (text == nullptr || text->empty()) return false;
  // strtod, not from_chars: the dump writes "nan" and "inf" as printf does.
  char* end = nullptr;
  // A "nan" or "inf" therefore counts as read, and callers that need a finite number must test for
  // it.
  value = std::strtod(text->c_str(), &end);
  return end == text->c_str() + text->size();
}

bool Look::Ints(std::string_view name, std::vector<int>& values) const {
  // Callers reuse one vector, so old values go first. An empty field gives true with no values;
  // after false the vector may hold the numbers before the bad one.
  values.clear();
  const std::string* text = Find(name);
  if (text == nullptr) return false;
  const char* p = text->data();
  const char* end = p + text->size();
  while (p < end) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    int v = 0;
    auto [ptr, ec] = std::from_chars(p, end, v);
    // Refuses "1.5", where from_chars stops at the point.
    if (ec != std::errc{} || (ptr < end && *ptr != ' ')) return false;
    values.push_back(v);
    p = ptr;
  }
  return true;
}

long Look::IntOr(std::string_view name, long fallback) const {
  long v = 0;
  // The fallback also covers a field that is present but malformed, such as "0.5" read as a whole
  // number.
  return Int(name, v) ? v : fallback;
}

double Look::RealOr(std::string_view name, double fallback) const {
  double v = 0;
  return Real(name, v) ? v : fallback;
}

}  // namespace soak
