/*
 * Turns demo records into lines of text and back. FormatRecord writes a line with the Put
 * functions; ParseRecord splits it at its spaces, tells a wait from a worded record by the first
 * character, and checks each field for syntax and range. The two sides mirror each other, so a
 * change to a field's form has to be made in both. WaitTime and SetWaitTime convert between the
 * time a wait ended and its lateness past the deadline, the shorter form a wait line usually
 * carries.
 */
#include "platform/hosts/replay/demo_format.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/host/quoted_text.h"
#include "platform/hosts/replay/double_text.h"
#include "platform/types.h"

namespace kit {

namespace {

// The times a demo's records give lie within a year: no recording is kept
// going that long (a demo under its size limit holds some thirty hours of
// play). Lateness may add up past it, at no cost: a replay costs its records.
constexpr double kLatestTime = 365 * 86400.0;
// 31,536,000,000, too large for 32 bits, hence the cast before the multiplication.
constexpr int64_t kLatestMilliseconds = static_cast<int64_t>(kLatestTime) * 1000;
// No wait of the kit is longer than a day, so a wait that came back later
// than that found the machine stopped: its record gives the exact time.
constexpr int64_t kMostLateMicros = int64_t{86400} * 1'000'000;
constexpr int kMaxTokens = 160;  // a wait may change every key

// ---- writing -------------------------------------------------------------

void PutInt(std::string& out, int64_t value) {
  // The longest value, the lowest int64_t, takes 20 characters, and to_chars adds no terminator.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// The shortest text that reads back as the same double (an exponent only
// where that is shorter, as for a tiny fraction).
void PutTime(std::string& out, double value) { PutShortestDouble(out, value); }

// Filled from the last digit back, since the low four bits come off first. Leading zeros stay,
// because Hash wants exactly eight digits: 0x1f becomes 0000001f.
void PutHash(std::string& out, uint32_t hash) {
  char digits[8];
  for (int i = 7; i >= 0; --i, hash >>= 4) digits[i] = "0123456789abcdef"[hash & 15];
  out.append(digits, 8);
}

// Escapes what would break a line apart: a space ends a field, a line feed ends the record, '%'
// starts an escape, and '"' is kept for the empty text, which needs a token of its own to be
// counted as a field. "a b%" becomes a%20b%25. Bytes from 0x80 up go out as they are; the cast to
// unsigned keeps them from comparing below the space.
void PutText(std::string& out, std::string_view text) {
  if (text.empty()) {
    out += "\"\"";
    return;
  }
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= ' ' || c == 0x7f || c == '%' || c == '"') {
      out += '%';
      out += "0123456789ABCDEF"[c >> 4];
      out += "0123456789ABCDEF"[c & 15];
    } else {
      out += ch;
    }
  }
}

void PutPair(std::string& out, char tag, int64_t a, int64_t b) {
  out += ' ';
  out += tag;
  PutInt(out, a);
  out += ',';
  PutInt(out, b);
}

// Writes only what changed, each field with its space in front, so an unchanged input adds nothing
// to the line. Key 30 pressed and the mouse moved to 100,50 give " +30 m100,50".
void PutInput(std::string& out, const InputChange& c) {
  for (int i = 0; i < c.keyCount; ++i) {
    out += c.keys[i].down ? " +" : " -";
    PutInt(out, c.keys[i].scancode);
  }
  if (c.typedChanged) {
    out += " t";
    // Works through a copy, taking keys off the front; once it is shorter than the original, a
    // comma goes before the next key. A buffer that changed to empty is written as a bare "t",
    // which TypedKeys reads back as empty.
    for (TypedKeyBuffer rest = c.typedKeys; !rest.empty(); rest.pop_front()) {
      if (rest.size() < c.typedKeys.size()) out += ',';
      PutInt(out, rest.front().character);
      out += ':';
      PutInt(out, rest.front().scancode);
    }
  }
  if (c.moved) PutPair(out, 'm', c.mouseX, c.mouseY);
  if (c.fractionChanged) {
    out += " s";
    PutTime(out, c.mouseSubX);
    out += ',';
    PutTime(out, c.mouseSubY);
  }
  // A negative value means the button did not change, so 0 has to be written out as a release.
  if (c.left >= 0) out += c.left ? " L1" : " L0";
  if (c.right >= 0) out += c.right ? " R1" : " R0";
  if (c.rangeChanged) {
    PutPair(out, 'r', c.mouseMinX, c.mouseMinY);
    out += ',';
    PutInt(out, c.mouseMaxX);
    out += ',';
    PutInt(out, c.mouseMaxY);
  }
}

// ---- reading -------------------------------------------------------------

// A line's fields, split at single spaces.
struct Tokens {
  // Views into the line that was split: they hold only as long as its text does.
  std::array<std::string_view, kMaxTokens> items;
  size_t size = 0;
  std::string_view operator[](size_t i) const { return items[i]; }
};

// Refuses empty tokens, and so a leading, doubled or trailing space. The parsers below rely on it
// when they look at a token's first character without a length check.
bool Split(std::string_view line, Tokens& tokens, std::string& reason) {
  tokens.size = 0;
  size_t start = 0;
  for (;;) {
    const size_t space = line.find(' ', start);
    // At the last token space is npos; the count is then larger than what is left, and substr
    // stops at the end of the line.
    const std::string_view token = line.substr(start, space - start);
    if (token.empty()) {
      reason = line.empty() ? "an empty line" : "a stray space";
      return false;
    }
    if (tokens.size == kMaxTokens) {
      reason = "too many fields";
      return false;
    }
    tokens.items[tokens.size++] = token;
    if (space == std::string_view::npos) return true;
    start = space + 1;
  }
}

// All of text as a number from low to high, without a '+'. A "nan" or an
// "inf" fails the bounds.
template <typename T>
bool Number(std::string_view text, T& value, T low, T high) {
  if (text.empty() || text[0] == '+') return false;
  // The end is compared as well because from_chars stops at the first character it cannot use:
  // "12x" would otherwise pass as 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low &&
         value <= high;
}

bool Time(std::string_view text, double& value, double low = 0, double high = kLatestTime) {
  if (text.empty() || text[0] == '+' || !ReadWholeDouble(text, value)) return false;
  return value >= low && value <= high;
}

bool Hash(std::string_view text, uint32_t& value) {
  // The fixed length refuses shortened hashes and keeps the value within 32 bits.
  if (text.size() != 8) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + 8, value, 16);
  return error == std::errc() && end == text.data() + 8;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes PutText: a%20b gives "a b". A quote is accepted only in the token "" that stands for the
// empty text.
bool Text(std::string_view token, std::string& text) {
  text.clear();
  if (token == "\"\"") return true;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '"') return false;
    if (token[i] != '%') {
      text += token[i];
      continue;
    }
    // Both digits must lie inside the token, so "%2" at its end is refused. The second is looked
    // at only when the first was good.
    const int high = i + 2 < token.size() ? HexDigit(token[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(token[i + 2]) : -1;
    if (low < 0) return false;
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

// Exactly count whole numbers, comma-separated.
bool Ints(std::string_view text, int* values, int count, int limit) {
  for (int i = 0; i < count; ++i) {
    const size_t comma = text.find(',');
    const bool last = i + 1 == count;
    // Every number but the last must have a comma after it, and the last must not: for a count of
    // 2, both "5" and "5,6,7" fail.
    if ((comma == std::string_view::npos) != last) return false;
    if (!Number(text.substr(0, comma), values[i], -limit, limit)) return false;
    if (!last) text.remove_prefix(comma + 1);
  }
  return true;
}

// Reads character:scancode pairs, such as 97:30,98:48. Empty text is valid and leaves no keys.
bool TypedKeys(std::string_view text, TypedKeyBuffer& keys) {
  keys = {};
  while (!text.empty()) {
    // Tested before each key is parsed, so push_back is not reached with a full buffer.
    if (keys.size() == kTypedKeyCapacity) return false;
    const size_t comma = text.find(',');
    const std::string_view entry = text.substr(0, comma);
    const size_t colon = entry.find(':');
    TypedKey key;
    if (colon == std::string_view::npos || !Number(entry.substr(0, colon), key.character, 0, 255) ||
        !Number(entry.substr(colon + 1), key.scancode, 0, 127))
      return false;
    keys.push_back(key);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // A comma at the end promises a key that is not there.
    if (text.empty()) return false;
  }
  return true;
}

// The first character picks the field; a tag not listed leaves ok false. Some branches store their
// values before ok is looked at, so after a false return the contents of c mean nothing.
bool InputField(std::string_view field, InputChange& c, std::string& reason) {
  const char tag = field[0];
  const std::string_view rest = field.substr(1);
  bool ok = false;
  if (tag == '+' || tag == '-') {
    int sc = 0;
    // The count is tested along with the scancode, so a line with more key changes than keys can
    // hold is refused instead of written past its end.
    ok = Number(rest, sc, 0, 127) && c.keyCount < static_cast<int>(c.keys.size());
    if (ok) c.keys[c.keyCount++] = {static_cast<uint8_t>(sc), tag == '+'};
  } else if (tag == 't') {
    ok = TypedKeys(rest, c.typedKeys);
    c.typedChanged = true;
  } else if (tag == 'm') {
    int xy[2] = {};
    ok = Ints(rest, xy, 2, 100000);
    c.moved = true;
    c.mouseX = xy[0];
    c.mouseY = xy[1];
  } else if (tag == 's') {
    const size_t comma = rest.find(',');
    // Unlike the times of records, these fractions may be negative, so they bring their own
    // bounds.
    ok = comma != std::string_view::npos && Time(rest.substr(0, comma), c.mouseSubX, -1e6, 1e6) &&
         Time(rest.substr(comma + 1), c.mouseSubY, -1e6, 1e6);
    c.fractionChanged = true;
  } else if (tag == 'L' || tag == 'R') {
    ok = rest == "0" || rest == "1";
    (tag == 'L' ? c.left : c.right) = rest == "1";
  } else if (tag == 'r') {
    int box[4] = {};
    ok = Ints(rest, box, 4, 100000);
    c.rangeChanged = true;
    c.mouseMinX = box[0];
    c.mouseMinY = box[1];
    c.mouseMaxX = box[2];
    c.mouseMaxY = box[3];
  }
  if (!ok) reason = "bad input field " + Quoted(field);
  return ok;
}

bool InputFields(const Tokens& tokens, size_t first, InputChange& c,
                 std::string& reason) {
  // Starts from no change, so whatever the line leaves out reads as unchanged.
  c = {};
  for (size_t i = first; i < tokens.size; ++i)
    if (!InputField(tokens[i], c, reason)) return false;
  return true;
}

struct Word {
  std::string_view word;
  DemoKind kind;
  size_t fields;  // besides the word; 0 = any number (input fields)
};

// Used in both directions, by FindWord to read and by KindWord to write. Waits have no row, as
// their lines begin with a time. Save and audio have 0 because their number of fields varies with
// the outcome; ParseWorded counts those itself.
constexpr Word kWords[] = {
    {"program", DemoKind::kProgram, 1},   {"now", DemoKind::kNow, 1},
    {"held", DemoKind::kHeld, 0},         {"check", DemoKind::kCheck, 2},
    {"file", DemoKind::kFile, 2},         {"save", DemoKind::kSave, 0},
    {"recovery", DemoKind::kRecovery, 3}, {"exists", DemoKind::kExists, 2},
    {"place", DemoKind::kPlace, 3},       {"audio", DemoKind::kAudio, 0},
    {"end", DemoKind::kEnd, 1},           {"exit", DemoKind::kExit, 1},
    {"clock", DemoKind::kClock, 1},       {"seed", DemoKind::kSeed, 1},
};

const Word* FindWord(std::string_view word) {
  for (const Word& w : kWords)
    if (w.word == word) return &w;
  return nullptr;
}

// Reads both forms of a wait: "@12.5" ended at 12.5 s exactly, "250" ended 250 microseconds after
// its deadline. The deadline is not in the line, so the second form becomes a time only through
// WaitTime. The tokens after the first are input changes.
bool ParseWait(const Tokens& tokens, DemoRecord& r, std::string& reason) {
  r = {};
  const std::string_view time = tokens[0];
  r.exact = time[0] == '@';
  if (r.exact && !Time(time.substr(1), r.time)) {
    reason = "bad time " + Quoted(time) + " (a time from 0 to a year, in seconds)";
    return false;
  }
  if (!r.exact && !Number(time, r.lateMicros, int64_t{0}, kMostLateMicros)) {
    reason = "bad time " + Quoted(time) + " (microseconds late, a day at most)";
    return false;
  }
  return InputFields(tokens, 1, r.input, reason);
}

bool ParseWorded(const Word& w, const Tokens& tokens, DemoRecord& r,
                 std::string& reason) {
  r = {};
  r.kind = w.kind;
  const size_t given = tokens.size - 1;
  // For the kinds with a fixed count, this is what lets the cases below index their tokens without
  // looking at the size again.
  if (w.fields > 0 && given != w.fields) {
    reason = std::string(w.word) + " takes " + std::to_string(w.fields) + " field" +
             (w.fields > 1 ? "s" : "") + ", got " + std::to_string(given);
    return false;
  }
  // Returns false, so that a case can set the reason and give its answer in one expression.
  const auto bad = [&](const char* what, std::string_view value) {
    reason = std::string("bad ") + what + " " + Quoted(value);
    return false;
  };
  switch (w.kind) {
    case DemoKind::kProgram:
      return Text(tokens[1], r.name) && !r.name.empty() ? true : bad("program name", tokens[1]);
    case DemoKind::kNow:
    case DemoKind::kEnd:
      return Time(tokens[1], r.time) ? true : bad("time", tokens[1]);
    case DemoKind::kClock:
      // Time's upper bound is inclusive, so the second test shuts out 86400 itself, which is the
      // next day's 0.
      return Time(tokens[1], r.time, 0, 86400) && r.time < 86400 ? true
                                                                 : bad("time of day", tokens[1]);
    case DemoKind::kSeed:
      return Number(tokens[1], r.seed, uint32_t{0}, UINT32_MAX) ? true : bad("seed", tokens[1]);
    case DemoKind::kHeld:
      return InputFields(tokens, 1, r.input, reason);
    case DemoKind::kCheck:
      if (!Number(tokens[1], r.milliseconds, int64_t{0}, kLatestMilliseconds))
        return bad("time", tokens[1]);
      return Hash(tokens[2], r.hash) ? true : bad("checksum", tokens[2]);
    case DemoKind::kFile:
      if (!Text(tokens[1], r.name)) return bad("path", tokens[1]);
      // Neither word can be taken for a hash: they have 7 and 10 letters, a hash 8 digits.
      if (tokens[2] == "missing") {
        r.code = kErrOpenFile;
      } else if (tokens[2] == "unreadable") {
        r.code = kErrReadFile;
      } else if (!Hash(tokens[2], r.hash)) {
        return bad("file hash", tokens[2]);
      }
      return true;
    case DemoKind::kSave:
      // A failed save's reason came later: a demo without it still reads.
      if (given != 2 && !(given == 3 && tokens[2] == "failed")) {
        reason = "save takes a path and ok, or failed and why";
        return false;
      }
      if (!Text(tokens[1], r.name)) return bad("path", tokens[1]);
      r.yes = tokens[2] == "ok";
      if (!r.yes && tokens[2] != "failed") return bad("answer", tokens[2]);
      // A failure given without its reason leaves text empty.
      return given == 2 || Text(tokens[3], r.text) ? true : bad("reason", tokens[3]);
    case DemoKind::kRecovery:
      if (!Text(tokens[1], r.name)) return bad("path", tokens[1]);
      r.yes = tokens[2] == "ok";
      if (!r.yes && tokens[2] != "failed") return bad("answer", tokens[2]);
      // The third field is the place after ok and the reason after failed; both land in text, and
      // yes tells them apart.
      return Text(tokens[3], r.text) ? true : bad(r.yes ? "place" : "reason", tokens[3]);
    case DemoKind::kExists:
      if (!Text(tokens[1], r.name)) return bad("program name", tokens[1]);
      r.yes = tokens[2] == "yes";
      return r.yes || tokens[2] == "no" ? true : bad("answer", tokens[2]);
    case DemoKind::kPlace:
      if (tokens[1] != "read" && tokens[1] != "save") return bad("place kind", tokens[1]);
      // For a place, yes means it is for saving, not that something succeeded.
      r.yes = tokens[1] == "save";
      if (!Text(tokens[2], r.name)) return bad("path", tokens[2]);
      return Text(tokens[3], r.text) ? true : bad("place", tokens[3]);
    case DemoKind::kAudio:
      if (given < 1 || given > 2) {
        reason = "audio takes a code and, after a failure, why";
        return false;
      }
      if (!Number(tokens[1], r.code, 0, 255)) return bad("audio code", tokens[1]);
      return given == 1 || Text(tokens[2], r.text) ? true : bad("reason", tokens[2]);
    case DemoKind::kExit:
      return Number(tokens[1], r.code, -255, 255) ? true : bad("exit status", tokens[1]);
    // Not reached through kWords, which has no wait; it falls to the false below.
    case DemoKind::kWait:
      break;
  }
  return false;
}

}  // namespace

// Kinds missing from kWords, the wait among them, come out as "wait".
std::string_view KindWord(DemoKind kind) {
  for (const Word& w : kWords)
    if (w.kind == kind) return w.word;
  return "wait";
}

std::string HashText(uint32_t hash) {
  std::string text;
  PutHash(text, hash);
  return text;
}

// Appends one whole line, end of line included, and leaves what out already holds. A wait has no
// word in front: 250 microseconds late with key 30 pressed is "250 +30".
void FormatRecord(const DemoRecord& r, std::string& out) {
  if (r.kind == DemoKind::kWait) {
    if (r.exact) {
      out += '@';
      PutTime(out, r.time);
    } else {
      PutInt(out, r.lateMicros);
    }
    PutInput(out, r.input);
    out += '\n';
    return;
  }
  out += KindWord(r.kind);
  out += ' ';
  switch (r.kind) {
    case DemoKind::kProgram:
      PutText(out, r.name);
      break;
    case DemoKind::kNow:
    case DemoKind::kEnd:
    case DemoKind::kClock:
      PutTime(out, r.time);
      break;
    case DemoKind::kSeed:
      PutInt(out, r.seed);
      break;
    case DemoKind::kHeld:
      // Left in, it would make a double space before the first field, or a trailing one when
      // nothing is held, and Split refuses both.
      out.pop_back();  // the fields bring their own spaces
      PutInput(out, r.input);
      break;
    case DemoKind::kCheck:
      PutInt(out, r.milliseconds);
      out += ' ';
      PutHash(out, r.hash);
      break;
    case DemoKind::kFile:
      PutText(out, r.name);
      out += ' ';
      if (r.code == kErrOpenFile) {
        out += "missing";
      } else if (r.code != 0) {
        // Failure codes other than kErrOpenFile share this word, so they all read back as
        // kErrReadFile.
        out += "unreadable";
      } else {
        PutHash(out, r.hash);
      }
      break;
    case DemoKind::kSave:
      PutText(out, r.name);
      out += r.yes ? " ok" : " failed ";
      if (!r.yes) PutText(out, r.text);
      break;
    case DemoKind::kRecovery:
      PutText(out, r.name);
      out += r.yes ? " ok " : " failed ";
      // Written even when empty, as "": ParseWorded wants three fields here.
      PutText(out, r.text);
      break;
    case DemoKind::kExists:
      PutText(out, r.name);
      out += r.yes ? " yes" : " no";
      break;
    case DemoKind::kPlace:
      out += r.yes ? "save " : "read ";
      PutText(out, r.name);
      out += ' ';
      PutText(out, r.text);
      break;
    case DemoKind::kAudio:
      PutInt(out, r.code);
      // Success has no reason to give, so any text in the record is dropped.
      if (r.code != 0) {
        out += ' ';
        PutText(out, r.text);
      }
      break;
    case DemoKind::kExit:
      PutInt(out, r.code);
      break;
    case DemoKind::kWait:
      break;
  }
  out += '\n';
}

// Takes a line without its end of line. On false, reason is set and the record may be partly
// filled.
bool ParseRecord(std::string_view line, DemoRecord& record, std::string& reason) {
  Tokens tokens;
  if (!Split(line, tokens, reason)) return false;
  const char first = tokens[0][0];
  // No word in kWords starts with a digit or '@', so one character is enough to tell. A negative
  // lateness is not taken as a wait: "-5" is an unknown record.
  if ((first >= '0' && first <= '9') || first == '@') return ParseWait(tokens, record, reason);
  const Word* word = FindWord(tokens[0]);
  if (word == nullptr) {
    reason = "unknown record " + Quoted(tokens[0]);
    return false;
  }
  return ParseWorded(*word, tokens, record, reason);
}

// A late wait needs the same deadline that SetWaitTime was given: 250 microseconds past a deadline
// of 10 s is 10.00025 s.
double WaitTime(const DemoRecord& wait, double deadline) {
  return wait.exact ? wait.time : deadline + static_cast<double>(wait.lateMicros) / 1e6;
}

void SetWaitTime(DemoRecord& wait, double deadline, double reached) {
  wait.exact = false;
  wait.lateMicros = 0;
  if (reached <= deadline) {
    if (reached == deadline) return;
    wait.exact = true;  // woken early by input
    wait.time = reached;
    return;
  }
  const double late = std::ceil((reached - deadline) * 1e6);
  // Written as a negated <= so that a lateness that is not a number also takes the exact form; the
  // cast to an integer below could not hold it.
  if (!(late <= static_cast<double>(kMostLateMicros))) {
    wait.exact = true;
    wait.time = reached;
    return;
  }
  wait.lateMicros = static_cast<int64_t>(late);
  // The rounding of the sum may land either side of reached.
  while (WaitTime(wait, deadline) < reached) ++wait.lateMicros;
  // Looks for the least lateness that still does not fall short: steps down until the sum drops
  // below reached, then takes one step back. At 0 the sum is the deadline itself, which is before
  // reached here, so the result is at least 1.
  while (wait.lateMicros > 0) {
    --wait.lateMicros;
    if (WaitTime(wait, deadline) < reached) {
      ++wait.lateMicros;
      break;
    }
  }
}

}  // namespace kit
