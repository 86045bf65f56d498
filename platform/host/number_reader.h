// The one reader of the numbers in settings, strict on purpose: digits only
// (a minus sign only where the range goes below zero), any count of leading
// zeros, nothing around them, no exponent; the range is checked as the digits
// are read, so no value can wrap or overflow on its way in.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

// A whole number from least to most.
bool ReadWholeNumber(std::string_view text, int64_t least, int64_t most, int64_t& value);

// A number with at most one decimal point ("2", "0.5", ".5", "2."), above
// least (or at least least when leastIncluded) and at most most.
bool ReadDecimalNumber(std::string_view text, double least, bool leastIncluded, double most,
                       double& value);

// A time of day "HH:MM:SS" (each part one or two digits, or more with
// leading zeros) as seconds since midnight.
bool ReadTimeOfDay(std::string_view text, int& seconds);

}  // namespace kit
