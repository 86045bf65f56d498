/*
 * Turns a source file into numbered content lines, then into words and numbers. ReadSourceText
 * loads the whole file and hands it to ParseSourceText; callers split the kept lines with
 * SplitWords and convert words with ParseInt or ParseDouble. The converters only return false,
 * while Fail throws a SourceError carrying the file and line.
 */
#include "tools/mkdata/source_text.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace mkdata {

namespace {
std::string Describe(const std::string& file, int line, const std::string& reason) {
  if (line > 0) return file + ":" + std::to_string(line) + ": " + reason;
  return file + ": " + reason;
}
}  // namespace

SourceError::SourceError(std::string file, int line, const std::string& reason)
    : std::runtime_error(Describe(file, line, reason)), file_(std::move(file)), line_(line) {}

void SourceText::Fail(int line, const std::string& reason) const {
  throw SourceError(file, line, reason);
}

SourceText ParseSourceText(std::string file, std::string_view text) {
  SourceText out;
  out.file = std::move(file);
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    // Counted before any line is dropped, so "a", a blank line and "b" keep the numbers 1 and 3.
    ++number;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // Only a ';' that comes first makes a comment; one later in the line stays in the text.
    if (first != std::string::npos && line[first] != ';') out.lines.push_back({number, line.substr(first)});
    if (end == text.size()) break;
    pos = end + 1;
  }
  return out;
}

SourceText ReadSourceText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path, 0, "cannot open the file");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return ParseSourceText(path, buffer.str());
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(start, end - start));
    pos = end;
  }
  return words;
}

bool ParseInt(std::string_view word, int& value) {
  if (word.empty()) return false;
  // from_chars skips no blanks and takes no leading '+'. For "12x" it stores 12 before the end
  // check returns false, so value counts only on true.
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && ptr == word.data() + word.size();
}

bool ParseDouble(std::string_view word, double& value) {
  if (word.empty()) return false;
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(value);
}

}  // namespace mkdata
