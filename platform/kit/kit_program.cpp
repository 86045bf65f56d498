// Ending a program: hand-over, exit status and the fatal paths.
#include <string>

#include "platform/files/game_files.h"
#include "platform/host/host.h"
#include "platform/kit/kit.h"

namespace kit {

void Kit::StartProgram(std::string_view path) { throw ProgramExit{std::string(path), 0}; }

void Kit::EndProgram(int status) { throw ProgramExit{"", status}; }

// The lines go on the text screen (and so into the log) and once to a
// terminal, on standard error.
void Kit::EndWithMessage(std::initializer_list<std::string_view> lines) {
  KitStop();
  std::string err;
  for (const std::string_view line : lines) {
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
  EndWithMessage({KitErrorText(lastError_), detail});
}

void Kit::FatalMessage(std::string_view message) { EndWithMessage({message}); }

void Kit::FatalFileError(std::string_view message, std::string_view path, std::string_view what) {
  EndWithMessage({message, std::string(what) + ": " + FilePlace(path, false)});
}

// The player's work is kept before anything else: the message may be the
// last thing the program does.
void Kit::FatalSaveError(std::string_view message, std::string_view path) {
  const bool failed = failedSave_.path == path;
  std::string keptLine;
  if (failed) {
    std::string reason;
    const std::string kept = files_.WriteRecoveryFile(path, failedSave_.bytes, reason);
    keptLine =
        kept.empty() ? "Not kept anywhere else (" + reason + ")" : "Kept instead in: " + kept;
  }
  std::string fileLine = "File: " + FilePlace(path, true);
  if (failed && !failedSave_.reason.empty()) fileLine += " (" + failedSave_.reason + ")";
  EndWithMessage({message, fileLine, keptLine});
}

void Kit::SetStateDump(StateDump dump) {
  machine_.stateDump = std::move(dump);
}

}  // namespace kit
