/*
 * Passes calls to the wrapped host and writes what came back as demo records, in the order the
 * calls happen. Fresh prepares the one shared record_, the caller fills it, and Put formats it
 * into line_ and hands it to PutText, which writes to the file descriptor. SleepUntil does the
 * most: it records the held input once per program, then each wait with its input change, and from
 * time to time a checksum of the screen last presented.
 */
#include "platform/hosts/replay/recording_host.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/kit/kit.h"

namespace kit {

// Asks for the time of day and the seed once and keeps them, so the kit is given the same values
// that the demo's opening records hold.
RecordingHost::RecordingHost(Host& inner, int fd)
    : ForwardingHost(inner), fd_(fd), clock_(inner.StartTimeOfDay()), seed_(inner.Seed()) {
  PutText(std::string(kDemoMagic) + " " + std::to_string(kDemoVersion) + "\n");
  // Room for a wait's line, so that writing one during the run does not allocate.
  line_.reserve(512);
  Fresh(DemoKind::kClock).time = clock_;
  Put();
  Fresh(DemoKind::kSeed).seed = seed_;
  Put();
}

RecordingHost::~RecordingHost() {
  if (fd_ >= 0) ::close(fd_);
}

// Leaves time, lateMicros, milliseconds and seed as they were, so the caller must set the one its
// kind uses. The reference is to record_ itself: the next Fresh overwrites it.
DemoRecord& RecordingHost::Fresh(DemoKind kind) {
  record_.kind = kind;
  record_.exact = false;
  record_.input = {};
  record_.code = 0;
  record_.hash = 0;
  record_.yes = false;
  record_.name.clear();
  record_.text.clear();
  return record_;
}

void RecordingHost::Put() {
  line_.clear();
  FormatRecord(record_, line_);
  PutText(line_);
}

void RecordingHost::PutText(std::string_view line) {
  if (failed_) return;
  // write may take only part of the text: if 12 of 20 bytes go out, the next pass writes the other
  // 8. A call broken by a signal is simply tried again.
  while (!line.empty()) {
    const ssize_t written = ::write(fd_, line.data(), line.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      // Said once, as it happens; the run goes on without its demo.
      Inner().WriteError(std::string("The demo cannot be written on: ") +
                         (written < 0 ? std::strerror(errno) : "nothing written") + "\n");
      return;
    }
    line.remove_prefix(static_cast<size_t>(written));
  }
}

void RecordingHost::BeginProgram(std::string_view name) {
  Inner().BeginProgram(name);
  // Drops the pointers to the previous program's screen, so that no checksum reads them.
  shown_ = {};
  firstWait_ = true;
  Fresh(DemoKind::kProgram).name = name;
  Put();
}

double RecordingHost::Now() {
  // Never before a time the kit has already seen.
  last_ = std::max(Inner().Now(), last_);
  Fresh(DemoKind::kNow).time = last_;
  Put();
  return last_;
}

double RecordingHost::SleepUntil(const WaitRequest& request, InputState& input) {
  if (firstWait_) {
    firstWait_ = false;
    Fresh(DemoKind::kHeld).input = HeldInput(input);
    Put();
  }
  // The wrapped host changes input in place, so the difference needs a copy from before the wait.
  const InputState before = input;
  double reached = 0;
  try {
    reached = Inner().SleepUntil(request, input);
  } catch (const ProgramExit&) {
    // The wait threw instead of returning a time, so the clock is asked for the moment of closing.
    Fresh(DemoKind::kEnd).time = std::max(Inner().Now(), last_);
    Put();
    throw;
  }
  DemoRecord& wait = Fresh(DemoKind::kWait);
  // A deadline of 2 reached 3.4 microseconds late is kept as 4, and the kit sees 2.000004. Taking
  // the later of reached and last_ keeps time from running back.
  SetWaitTime(wait, request.deadline, std::max(reached, last_));
  wait.input = InputDifference(before, input);
  Put();
  last_ = WaitTime(wait, request.deadline);
  if (last_ >= nextCheck_) {
    // check is the same object as wait, so the wait had to be written and its time taken first.
    DemoRecord& check = Fresh(DemoKind::kCheck);
    check.milliseconds = static_cast<int64_t>(std::floor(last_ * 1000));
    check.hash = ScreenChecksum(shown_, kDemoVersion);
    Put();
    // At most one check for each second of the kit's time: a wait ending at 2.5 writes check 2500
    // and sets the next for 3.
    nextCheck_ = std::floor(last_) + 1;
  }
  return last_;
}

void RecordingHost::Present(const Layer& screen, const Palette& palette) {
  // Keeps addresses, not pixels, so the screen and palette must still exist when a later wait
  // takes the checksum.
  shown_ = {&screen, &palette, nullptr};
  Inner().Present(screen, palette);
}

void RecordingHost::PresentText(const TextScreen& text) {
  shown_ = {nullptr, nullptr, &text};
  Inner().PresentText(text);
}

int RecordingHost::OpenAudio(Mixer& mixer, int rate, std::string& reason) {
  const int code = Inner().OpenAudio(mixer, rate, reason);
  DemoRecord& audio = Fresh(DemoKind::kAudio);
  audio.code = code;
  if (code != 0) audio.text = reason;
  Put();
  return code;
}

void RecordingHost::LogEvent(std::string_view kind, std::string_view detail) {
  Inner().LogEvent(kind, detail);
  if (kind != "exit") return;
  DemoRecord& exit = Fresh(DemoKind::kExit);
  // If detail does not start with a number, the code stays at the 0 that Fresh set.
  std::from_chars(detail.data(), detail.data() + detail.size(), exit.code);
  Put();
}

int RecordingHost::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) {
  const int code = Inner().ReadFile(path, bytes);
  DemoRecord& file = Fresh(DemoKind::kFile);
  file.name = path;
  file.code = code;
  if (code == 0) file.hash = ShortHash(bytes);
  Put();
  return code;
}

bool RecordingHost::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) {
  const bool written = Inner().WriteFileAtomic(path, bytes);
  DemoRecord& save = Fresh(DemoKind::kSave);
  save.name = path;
  save.yes = written;
  Put();
  return written;
}

bool RecordingHost::ProgramExists(std::string_view name) {
  const bool exists = Inner().ProgramExists(name);
  DemoRecord& record = Fresh(DemoKind::kExists);
  record.name = name;
  record.yes = exists;
  Put();
  return exists;
}

std::string RecordingHost::FilePlace(std::string_view path, bool saving) {
  std::string place = Inner().FilePlace(path, saving);
  DemoRecord& record = Fresh(DemoKind::kPlace);
  record.name = path;
  record.yes = saving;
  record.text = place;
  Put();
  return place;
}

}  // namespace kit
