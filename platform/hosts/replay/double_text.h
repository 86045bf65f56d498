// A double as the shortest text that reads back as the same double, and
// that text read back strictly (no space, leading '+' or hex; the demo
// reader's bounds refuse infinities and NaN). Through <charconv> where the library has its floating-point half;
// the browser build's library lacks it, and gets the same numbers through
// printf and strtod (the Printf/Strtod pair, built everywhere so that the
// tests hold it to <charconv>).
#pragma once

#include <string>
#include <string_view>

namespace kit {

void PutShortestDouble(std::string& out, double value);
bool ReadWholeDouble(std::string_view text, double& value);

void PrintfShortestDouble(std::string& out, double value);
bool StrtodWholeDouble(std::string_view text, double& value);

}  // namespace kit
