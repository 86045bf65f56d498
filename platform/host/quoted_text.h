// Outside text (a demo's, a script's, a setting's value, a file name that
// came from outside) as a message shows it: a terminal must take none of it
// as a command, and a damaged file must not fill the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// A word or a value, as "unknown record '...'" quotes it.
inline constexpr size_t kShortQuote = 60;
// A path or a reason handed on whole: up to the longest path the system takes.
inline constexpr size_t kLongQuote = 4096;

// text with every control character and every byte that is no UTF-8 written
// as \xNN, cut with "…" once it would show more than longest characters.
std::string Printable(std::string_view text, size_t longest = kShortQuote);

// Printable(text, longest) between single quotes.
std::string Quoted(std::string_view text, size_t longest = kShortQuote);

}  // namespace kit
