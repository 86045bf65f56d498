#include "platform/host.h"

#include <cstdio>

#include "platform/machine_state.h"

namespace kit {

void Host::InitMachine(MachineState& machine) {
  machine.root = folders_.root;
  machine.userRoot = folders_.user;
}

void Host::WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Host::WriteError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace kit
