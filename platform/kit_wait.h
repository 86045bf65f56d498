// The one way the kit waits: show the screen, then sleep through the host,
// which pumps input while it sleeps.
#pragma once

namespace kit {

class Kit;

constexpr int kRetraceRate = 70;

void PresentScreen(Kit& kit);
void PresentAndSleep(Kit& kit, double deadline, bool wakeOnInput);

}  // namespace kit
