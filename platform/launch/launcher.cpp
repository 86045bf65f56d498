// The hand-over between programs: each runs on a fresh Kit over the same
// host, so the window stays and the screen does not flicker.
#include "platform/launch/launcher.h"

#include <exception>
#include <string>

#include "platform/files/program_path.h"
#include "platform/host/host.h"
#include "platform/host/quoted_text.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

namespace kit {

namespace {

const ProgramEntry* FindProgram(std::span<const ProgramEntry> programs, std::string_view name) {
  for (const ProgramEntry& entry : programs)
    if (SameProgramName(entry.name, name)) return &entry;
  return nullptr;
}

// Through a kit of its own, so that it shows like any fatal message.
int Fail(Host& host, const std::string& message) {
  try {
    Kit kit(host);
    kit.FatalMessage(message);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

// How one program ended; failure is the text of an exception it let out.
struct ProgramEnd {
  ProgramExit exit;
  std::string failure;
};

// Keys and buttons still held carry over to the next program (a player may
// leave the game with Escape still down); the rest of its input starts afresh.
ProgramEnd RunOne(Host& host, const ProgramEntry& entry, InputState& held) {
  ProgramEnd end;
  Kit kit(host);
  InputState& input = KitAccess::Machine(kit).input;
  input.keyTable = held.keyTable;
  input.leftButton = held.leftButton;
  input.rightButton = held.rightButton;
  try {
    entry.run(kit);
  } catch (const ProgramExit& e) {
    end.exit = e;
  } catch (const std::exception& e) {
    end.failure = "Program failed: " + Printable(e.what(), kLongQuote);
  }
  held = input;
  return end;
}

}  // namespace

int RunPrograms(Host& host, std::string_view firstProgram, std::span<const ProgramEntry> programs) {
  std::string name(firstProgram);
  InputState held;
  int status = 0;
  for (;;) {
    const ProgramEntry* entry = FindProgram(programs, name);
    if (entry == nullptr) {
      status = Fail(host, "Unknown program: " + name);
      break;
    }
    host.BeginProgram(entry->name);
    ProgramEnd end = RunOne(host, *entry, held);
    // The failed program's kit is gone (its sound stopped) before the message.
    if (!end.failure.empty()) end.exit = ProgramExit{"", Fail(host, end.failure)};
    status = end.exit.status;
    if (end.exit.nextProgram.empty()) break;

    const std::string next = ProgramNameFromPath(end.exit.nextProgram);
    if (!host.ProgramExists(next)) {
      status = Fail(host, "Cannot start " + end.exit.nextProgram + ": file not found");
      break;
    }
    if (FindProgram(programs, next) == nullptr) {
      status = Fail(host, "Cannot start " + end.exit.nextProgram + ": not a program of this game");
      break;
    }
    host.LogEvent("start", end.exit.nextProgram);
    name = next;
  }
  host.LogEvent("exit", std::to_string(status));
  return status;
}

}  // namespace kit
