#include "platform/host/host.h"

#include <cstdio>

#include "platform/files/posix_files.h"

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

int Host::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) {
  return ReadGameFile(folders_, path, bytes);
}

bool Host::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) {
  return WriteGameFileAtomic(folders_, path, bytes);
}

bool Host::ProgramExists(std::string_view name) { return GameProgramExists(folders_, name); }

std::string Host::FilePlace(std::string_view path, bool saving) {
  return GameFilePlace(folders_, path, saving);
}

void Host::TraceSleep(const WaitRequest& request, double now) {
  if (!trace_.IsOpen()) return;
  // Writing before the sleep costs the wait nothing, unless it is nearly over.
  if (request.deadline - now > kTraceFlushLead) trace_.FlushIfHalfFull();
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
