// Ending a program: hand-over, exit status and the fatal paths.
#include <string>

#include "platform/host.h"
#include "platform/kit.h"

namespace kit {

void Kit::StartProgram(std::string_view path) { throw ProgramExit{std::string(path), 0}; }

void Kit::EndProgram(int status) { throw ProgramExit{"", status}; }

namespace {
// The message on the text screen (and so on stdout); on stderr the message
// and, when there is one, the reason the host gave.
[[noreturn]] void Fatal(Kit& kit, std::string_view message, std::string_view detail) {
  kit.KitStop();
  kit.TextPrint(message);
  std::string err(message);
  err += '\n';
  if (!detail.empty()) {
    err += detail;
    err += '\n';
  }
  kit.GetHost().WriteError(err);
  throw ProgramExit{"", 1};
}
}  // namespace

void Kit::FatalKitError() {
  // The device's reason outlives the shutdown (the mixer keeps it).
  const std::string reason = mixer_.AudioFailure();
  const int code = lastError_;
  Fatal(*this, KitErrorText(code), reason);
}

void Kit::FatalMessage(std::string_view message) { Fatal(*this, message, {}); }

void Kit::SetStateDump(std::function<void(std::ostream&)> dump) {
  machine_.stateDump = std::move(dump);
}

}  // namespace kit
