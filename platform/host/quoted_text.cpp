#include "platform/host/quoted_text.h"

namespace kit {

namespace {

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence of a printable character at the start of
// text; 0 when it is none (a control character, or bytes that are no UTF-8).
size_t PrintableLength(std::string_view text) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = at(0);
  if (first < 0x80) return first >= 0x20 && first != 0x7F ? 1 : 0;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
    if (first == 0xC2) low = 0xA0;  // U+0080..U+009F are control characters
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;   // not overlong
    if (first == 0xED) high = 0x9F;  // no surrogates
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!Continuation(at(i))) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text, size_t longest) {
  std::string shown;
  size_t characters = 0;
  while (!text.empty()) {
    const size_t length = PrintableLength(text);
    const size_t width = length > 0 ? 1 : 4;
    if (characters + width > longest) {
      shown += "…";
      break;
    }
    characters += width;
    if (length > 0) {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
    } else {
      const auto c = static_cast<unsigned char>(text[0]);
      shown += "\\x";
      shown += "0123456789ABCDEF"[c >> 4];
      shown += "0123456789ABCDEF"[c & 15];
      text.remove_prefix(1);
    }
  }
  return shown;
}

std::string Quoted(std::string_view text, size_t longest) {
  return "'" + Printable(text, longest) + "'";
}

}  // namespace kit
