/*
 * Writes a double as short decimal text and reads it back whole. The Put and Read pair goes
 * through to_chars and from_chars when __cpp_lib_to_chars is defined, and otherwise through the
 * printf and strtod pair, which is built either way. Both readers accept a text only when the
 * number ends exactly where the text does.
 */
#include "platform/hosts/replay/double_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace kit {

void PrintfShortestDouble(std::string& out, double value) {
  char digits[32];
  // Takes the first precision whose text strtod turns back into value, so 0.1 stops at one digit.
  // Seventeen digits are enough for a finite IEEE double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, value);
    if (std::strtod(digits, nullptr) == value) break;
  }
  out += digits;
}

bool StrtodWholeDouble(std::string_view text, double& value) {
  // What from_chars takes: an optional '-', digits with a point, an exponent
  // with its own sign.
  if (text.empty() || text.size() > 64) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool exponentSign = c == '+' && i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
    if (!((c >= '0' && c <= '9') || c == '-' || c == '.' || c == 'e' || c == 'E' || exponentSign))
      return false;
  }
  char copy[65];
  // strtod needs a closing zero, which a string_view need not have; 64 characters and the zero
  // just fill copy.
  text.copy(copy, text.size());
  copy[text.size()] = 0;
  char* end = nullptr;
  value = std::strtod(copy, &end);
  return end == copy + text.size();
}

#if defined(__cpp_lib_to_chars)

void PutShortestDouble(std::string& out, double value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

bool ReadWholeDouble(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

#else

void PutShortestDouble(std::string& out, double value) { PrintfShortestDouble(out, value); }
bool ReadWholeDouble(std::string_view text, double& value) {
  return StrtodWholeDouble(text, value);
}

#endif

}  // namespace kit
