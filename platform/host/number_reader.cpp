/*
 * Reads whole numbers, decimals and times of day from text, refusing anything that is not wholly a
 * number in the given range. Each reader writes its result only at the end, so a failed call
 * leaves the caller's value as it was. The time reader splits at the colons and hands its three
 * parts to the whole-number reader.
 */
#include "platform/host/number_reader.h"

namespace kit {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadWholeNumber(std::string_view text, int64_t least, int64_t most, int64_t& value) {
  // Where the range has no negative side the minus stays in the text and fails the digit test.
  const bool negative = !text.empty() && text.front() == '-' && least < 0;
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  // The magnitude is bounded by the side of the range the sign points to.
  const uint64_t limit = negative ? (least == INT64_MIN ? uint64_t{1} << 63
                                                        : static_cast<uint64_t>(-least))
                                  : (most < 0 ? 0 : static_cast<uint64_t>(most));
  uint64_t magnitude = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    // Tests before multiplying. With a limit of 59, "59" passes as 5 is not above (59 - 9) / 10 =
    // 5, while "60" fails as 6 is above 59 / 10 = 5.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // A magnitude of 2^63 has no positive int64_t, so it cannot be converted and then negated like
  // the others.
  const int64_t number = negative ? (magnitude == uint64_t{1} << 63
                                         ? INT64_MIN
                                         : -static_cast<int64_t>(magnitude))
                                  : static_cast<int64_t>(magnitude);
  // The limit covers the end of the range away from zero; this also catches the near end, such as
  // 3 in a range of 5 to 10.
  if (number < least || number > most) return false;
  value = number;
  return true;
}

bool ReadDecimalNumber(std::string_view text, double least, bool leastIncluded, double most,
                       double& value) {
  // Without a point the whole text is the whole part. A second point lands in the fraction and
  // fails there as no digit.
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return false;
  // The whole part is bounded by the range; digits past what a double
  // holds change nothing of the fraction.
  double number = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) return false;
    number = number * 10 + (c - '0');
    if (number > most) return false;
  }
  uint64_t digits = 0;
  double scale = 1;
  for (const char c : fraction) {
    if (!IsDigit(c)) return false;
    // After 18 digits the rest are still checked but no longer added, so digits stays below 10^18
    // and fits its type.
    if (scale >= 1e18) continue;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
    scale *= 10;
  }
  number += static_cast<double>(digits) / scale;
  const bool above = leastIncluded ? number >= least : number > least;
  // The fraction can still pass the upper end: with most at 1, "1.5" gets through the loop above
  // and fails here.
  if (!above || !(number <= most)) return false;
  value = number;
  return true;
}

bool ReadTimeOfDay(std::string_view text, int& seconds) {
  const size_t first = text.find(':');
  if (first == std::string_view::npos) return false;
  const size_t second = text.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  int64_t h = 0, m = 0, s = 0;
  if (!ReadWholeNumber(text.substr(0, first), 0, 23, h) ||
      !ReadWholeNumber(text.substr(first + 1, second - first - 1), 0, 59, m) ||
      !ReadWholeNumber(text.substr(second + 1), 0, 59, s))
    return false;
  // At most 86399, for "23:59:59"; "01:02:03" gives 3723.
  seconds = static_cast<int>(h * 3600 + m * 60 + s);
  return true;
}

}  // namespace kit
