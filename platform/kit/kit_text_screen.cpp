// The 80x25 text screen used outside graphics mode. Every line goes to the
// host's log; printed lines also go to standard output (fatal messages go to
// standard error instead, so a terminal shows each line once).
#include <algorithm>
#include <string>

#include "platform/host/host.h"
#include "platform/kit/kit.h"

namespace kit {

namespace {
void ScrollUp(MachineState& m) {
  std::copy(m.text.begin() + 1, m.text.end(), m.text.begin());
  m.text.back().fill(' ');
}
}  // namespace

void Kit::TextClear() {
  for (auto& row : machine_.text) row.fill(' ');
  machine_.textRow = 0;
  machine_.textColumn = 0;
}

void Kit::TextLocate(int row, int column) {
  machine_.textRow = std::clamp(row, 1, kTextRows) - 1;
  machine_.textColumn = std::clamp(column, 1, kTextColumns) - 1;
}

void Kit::TextPrint(std::string_view line) {
  PutTextLine(line);
  std::string out(line);
  out += '\n';
  host_.WriteOut(out);
}

void Kit::PutTextLine(std::string_view line) {
  // A fresh machine's text memory is zeros; show it as blanks.
  for (auto& row : machine_.text)
    for (char& c : row)
      if (c == 0) c = ' ';
  for (char c : line) {
    if (machine_.textColumn >= kTextColumns) {
      machine_.textColumn = 0;
      if (++machine_.textRow >= kTextRows) {
        ScrollUp(machine_);
        machine_.textRow = kTextRows - 1;
      }
    }
    machine_.text[machine_.textRow][machine_.textColumn++] = c;
  }
  machine_.textColumn = 0;
  if (++machine_.textRow >= kTextRows) {
    ScrollUp(machine_);
    machine_.textRow = kTextRows - 1;
  }
  host_.LogEvent("text", line);
}

}  // namespace kit
