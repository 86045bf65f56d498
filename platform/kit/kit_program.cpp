// Ending a program: hand-over, exit status and the fatal paths.
#include <string>

#include "platform/host/host.h"
#include "platform/kit/kit.h"

namespace kit {

void Kit::StartProgram(std::string_view path) { throw ProgramExit{std::string(path), 0}; }

void Kit::EndProgram(int status) { throw ProgramExit{"", status}; }

// The lines go on the text screen (and so into the log) and once to a
// terminal, on standard error.
void Kit::EndWithMessage(std::string_view message, std::string_view detail) {
  KitStop();
  std::string err;
  for (const std::string_view line : {message, detail}) {
    if (line.empty()) continue;
    PutTextLine(line);
    err.append(line).append("\n");
  }
  host_.WriteError(err);
  host_.KeepMessageShown(machine_.text);
  throw ProgramExit{"", 1};
}

void Kit::FatalKitError() {
  // The device's reason outlives the shutdown (the mixer keeps it).
  const std::string detail =
      lastErrorFile_.empty() ? mixer_.AudioFailure() : "File: " + FilePlace(lastErrorFile_, false);
  EndWithMessage(KitErrorText(lastError_), detail);
}

void Kit::FatalMessage(std::string_view message) { EndWithMessage(message, {}); }

void Kit::FatalFileError(std::string_view message, std::string_view path, std::string_view what) {
  EndWithMessage(message, std::string(what) + ": " + FilePlace(path, false));
}

void Kit::FatalSaveError(std::string_view message, std::string_view path) {
  EndWithMessage(message, "File: " + FilePlace(path, true));
}

void Kit::SetStateDump(StateDump dump) {
  machine_.stateDump = std::move(dump);
}

}  // namespace kit
