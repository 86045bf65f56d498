/*
 * Turns script text into a list of checked commands. ParseScript cuts the text at newlines and
 * gives the lines to ParseLine, which drops the comment, takes the verb and then its arguments
 * word by word, and appends a command when nothing is left over. The helpers signal bad input by
 * returning false, ParseLine words the reason, and the first reason stops the parse.
 * HeadlessHost::Run relies on the checks made here.
 */
#include "platform/hosts/headless/script.h"

#include <charconv>
#include <cmath>

#include "platform/host/input_events.h"
#include "platform/host/quoted_text.h"

namespace kit {

namespace {

std::string_view Trim(std::string_view s) {
  // The carriage return counts as blank, so lines that end in CR LF read the same.
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits off the first word; rest is what follows it, trimmed.
std::string_view NextWord(std::string_view& rest) {
  // From " key 30 down" this returns "key" and leaves "30 down"; from blank text it returns an
  // empty word.
  rest = Trim(rest);
  const size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

bool ParseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The whole word must be used up, so "12x" is refused. "-5" passes, which lets a move go left or
  // up.
  return ec == std::errc{} && ptr == end;
}

bool ParseNumber(std::string_view word, double& value) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // from_chars also accepts "inf" and "nan", and a negative wait would set the script's time back,
  // so all of these are refused.
  return ec == std::errc{} && ptr == end && std::isfinite(value) && value >= 0;
}

// One wait lasts a day at most (in ticks: a day of the fastest timer), so
// virtual time stays far inside what the log's milliseconds can count.
constexpr double kLongestWaitSeconds = 86400;
constexpr double kLongestWaitTicks = 86400.0 * 1000;

bool ParseDuration(std::string_view word, ScriptCommand& c) {
  // Tested before "s", since "250ms" ends in "s" too and would leave "250m", which is no number.
  // Here it becomes 0.25 seconds.
  if (word.ends_with("ms")) {
    c.unit = WaitUnit::kSeconds;
    if (!ParseNumber(word.substr(0, word.size() - 2), c.amount)) return false;
    c.amount /= 1000.0;
    return c.amount <= kLongestWaitSeconds;
  }
  if (word.ends_with("s")) {
    c.unit = WaitUnit::kSeconds;
    return ParseNumber(word.substr(0, word.size() - 1), c.amount) &&
           c.amount <= kLongestWaitSeconds;
  }
  // Ticks are kept as they are, because the frame rate that turns them into seconds is known only
  // when the wait runs.
  if (word.ends_with("t")) {
    c.unit = WaitUnit::kTicks;
    return ParseNumber(word.substr(0, word.size() - 1), c.amount) && c.amount <= kLongestWaitTicks;
  }
  return false;
}

bool ParseUpDown(std::string_view word, bool& down) {
  if (word == "down") {
    down = true;
  } else if (word == "up") {
    down = false;
  } else {
    return false;
  }
  return true;
}

// One line without its comment; an empty line gives no command. Returns the
// reason it is wrong, or an empty string.
std::string ParseLine(std::string_view line, std::vector<ScriptCommand>& out, int number) {
  // Without a '#', find returns npos and substr keeps the whole line. The cut comes before the
  // verb is read, so the text of a type command ends at a '#' as well.
  std::string_view rest = Trim(line.substr(0, line.find('#')));
  if (rest.empty()) return {};
  ScriptCommand c;
  c.line = number;
  const std::string_view verb = NextWord(rest);
  if (verb == "wait") {
    c.verb = ScriptVerb::kWait;
    const std::string_view d = NextWord(rest);
    if (d.empty()) return "wait needs a duration (250ms, 2s or 40t)";
    if (!ParseDuration(d, c))
      return "bad duration " + Quoted(d) + " (use 250ms, 2s or 40t, a day at most)";
  } else if (verb == "key") {
    c.verb = ScriptVerb::kKey;
    const std::string_view sc = NextWord(rest);
    // The host uses this number as an index into its 128 release marks, so the upper bound must
    // hold.
    if (!ParseInt(sc, c.a) || c.a < 1 || c.a > 127)
      return "key needs a scancode 1..127, got " + Quoted(sc);
    const std::string_view state = NextWord(rest);
    if (!ParseUpDown(state, c.down)) return "key needs down or up, got " + Quoted(state);
  } else if (verb == "type") {
    c.verb = ScriptVerb::kType;
    c.text = std::string(rest);
    // type takes the rest of the line with its inner blanks; clearing rest keeps the check for
    // leftovers below from refusing it.
    rest = {};
    if (c.text.empty()) return "type needs text";
    for (char ch : c.text) {
      bool shift = false;
      // Found while parsing, so a character without a key does not surface in the middle of a run.
      if (CharacterScancode(static_cast<unsigned char>(ch), shift) == 0)
        return "no key types " + Quoted(std::string_view(&ch, 1));
    }
  } else if (verb == "mouse" || verb == "move") {
    c.verb = verb == "mouse" ? ScriptVerb::kMouse : ScriptVerb::kMove;
    const std::string_view x = NextWord(rest);
    const std::string_view y = NextWord(rest);
    if (!ParseInt(x, c.a) || !ParseInt(y, c.b))
      return std::string(verb) + " needs two whole numbers";
  } else if (verb == "button") {
    c.verb = ScriptVerb::kButton;
    const std::string_view which = NextWord(rest);
    if (which == "left") {
      c.a = 0;
    } else if (which == "right") {
      c.a = 1;
    } else {
      return "button needs left or right, got " + Quoted(which);
    }
    const std::string_view state = NextWord(rest);
    if (!ParseUpDown(state, c.down))
      return "button needs down or up, got " + Quoted(state);
  } else if (verb == "shot" || verb == "dump") {
    c.verb = verb == "shot" ? ScriptVerb::kShot : ScriptVerb::kDump;
    c.text = std::string(NextWord(rest));
    if (c.text.empty()) return std::string(verb) + " needs a file name";
    if (c.verb == ScriptVerb::kShot && !c.text.ends_with(".png"))
      return "shot needs a .png file name";
  } else if (verb == "quit") {
    c.verb = ScriptVerb::kQuit;
  } else {
    return "unknown command " + Quoted(verb);
  }
  // "quit now" ends here, with "now" left over.
  if (!rest.empty()) return "unexpected " + Quoted(rest) + " after " + std::string(verb);
  out.push_back(std::move(c));
  return {};
}

}  // namespace

bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error,
                 int firstLine) {
  int number = firstLine;
  for (;;) {
    const size_t end = text.find('\n');
    // On the last line end is npos and substr takes what remains. After a closing newline that is
    // an empty line, which gives no command.
    const std::string_view line = text.substr(0, end);
    if (std::string reason = ParseLine(line, commands, number); !reason.empty()) {
      error = {number, std::move(reason)};
      return false;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    ++number;
  }
  return true;
}

}  // namespace kit
