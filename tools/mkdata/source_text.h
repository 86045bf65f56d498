// Reading the readable sources of data/: lines with their numbers, and the
// error every parser raises for a malformed source (file, line, reason).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mkdata {

class SourceError : public std::runtime_error {
 public:
  SourceError(std::string file, int line, const std::string& reason);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

struct SourceLine {
  int number = 0;    // 1-based line number in the file
  std::string text;  // without the line end and trailing blanks
};

struct SourceText {
  std::string file;
  std::vector<SourceLine> lines;  // only lines with content; ';' starts a comment line

  [[noreturn]] void Fail(int line, const std::string& reason) const;
};

// Splits text into its meaningful lines (blank and ';' comment lines dropped).
SourceText ParseSourceText(std::string file, std::string_view text);
// Reads and splits a file; a missing file is a SourceError at line 0.
SourceText ReadSourceText(const std::string& path);

// Blank-separated words of a line.
std::vector<std::string> SplitWords(std::string_view line);
// Whole-string number conversions; false when the word is not a finite number.
bool ParseInt(std::string_view word, int& value);
bool ParseDouble(std::string_view word, double& value);

}  // namespace mkdata
