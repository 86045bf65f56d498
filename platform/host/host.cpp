#include "platform/host/host.h"

#include <cstdio>

namespace kit {

namespace {
// A write of half the trace's buffer takes well under this.
constexpr double kTraceFlushLead = 0.002;
}  // namespace

void Host::WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Host::WriteError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void Host::Finish() {
  trace_.Flush();
  SayTraceFailure();
}

void Host::SayTraceFailure() {
  std::string message;
  if (trace_.TakeFailure(message)) WriteError(message);
}

void Host::TraceSleep(const WaitRequest& request, double now) {
  if (!trace_.IsOpen()) return;
  // Writing before the sleep costs the wait nothing, unless it is nearly over.
  if (request.deadline - now > kTraceFlushLead) {
    trace_.FlushIfHalfFull();
    SayTraceFailure();
  }
  trace_.Sleep(now, request.deadline);
}

void Host::TraceWake(const WaitRequest& request, double now) {
  if (!trace_.IsOpen()) return;
  trace_.Wake(now, request.deadline);
  if (now < request.deadline) return;  // woken early, by input
  if (request.kind == WaitKind::kFrameTick) trace_.Tick(now);
  if (request.kind == WaitKind::kRetrace) trace_.Retrace(now);
}

}  // namespace kit
