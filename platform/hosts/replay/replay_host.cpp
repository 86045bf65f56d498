/*
 * Answers the kit from a demo's records, moving one cursor, next_, through them in order. Next
 * looks at the record under the cursor; Take also checks its kind and name and steps past it, so
 * the kit has to make its calls in the demo's order. A mismatch goes to Diverge, which reports it
 * and sets diverged_, and Stop or StopIfOver turns that into a ProgramExit. SleepUntil ties this
 * together: it takes a wait, sleeps in the wrapped host, applies the recorded input and compares
 * the screen when a check follows.
 */
#include "platform/hosts/replay/replay_host.h"

#include <algorithm>
#include <cmath>

#include "platform/host/quoted_text.h"
#include "platform/kit/kit.h"

namespace kit {

namespace {

// Read errors other than a missing file count as one kind, as the demo keeps them.
int FileOutcome(int code) { return code == 0 || code == kErrOpenFile ? code : kErrReadFile; }

}  // namespace

// The demo is held by reference and must outlive this host.
ReplayHost::ReplayHost(Host& inner, const Demo& demo, bool followTimes)
    : ForwardingHost(inner), demo_(demo), followTimes_(followTimes) {}

// Does not move the cursor, so asking twice gives the same record, parsed once. The pointer is to
// record_, which is overwritten when a later record is parsed.
const DemoRecord* ReplayHost::Next() {
  if (diverged_ || next_ >= demo_.size()) return nullptr;
  if (parsed_ != next_) {
    // Every line was read once before the run; this cannot fail.
    if (!ParseRecord(demo_.Record(next_), record_, reason_)) return nullptr;
    parsed_ = next_;
  }
  return &record_;
}

const DemoRecord* ReplayHost::Take(DemoKind kind, std::string_view name, std::string_view what) {
  const DemoRecord* r = Next();
  if (r == nullptr) return nullptr;
  if (r->kind != kind) {
    Diverge("the run " + std::string(what) + " where the demo has a '" +
            std::string(KindWord(r->kind)) + "' record (line " +
            std::to_string(demo_.LineOf(next_)) + ")");
    return nullptr;
  }
  if (r->name != name) {
    Diverge("the run " + std::string(what) + " " + std::string(name) + " where the demo has " +
            Quoted(r->name, kLongQuote) + " (line " + std::to_string(demo_.LineOf(next_)) + ")");
    return nullptr;
  }
  // Only the cursor moves; record_ keeps this record until Next is called again.
  ++next_;
  return r;
}

void ReplayHost::Diverge(const std::string& reason) {
  if (diverged_) return;
  diverged_ = true;
  const auto ms = static_cast<int64_t>(std::floor(last_ * 1000));
  Inner().WriteError("replay diverged at " + std::to_string(ms) + " ms (program " + program_ +
                     ")\n" + reason + "\n");
}

void ReplayHost::Stop(const std::string& reason) {
  Diverge(reason);
  throw ProgramExit{"", kDivergedStatus};
}

// Called after Take, it turns a null from a divergence or the demo's end into an exit, so the
// callers can then use the record unchecked. Divergence is tested first, so that its status wins
// over 0.
void ReplayHost::StopIfOver() {
  if (diverged_) throw ProgramExit{"", kDivergedStatus};
  if (next_ >= demo_.size()) throw ProgramExit{"", 0};
}

void ReplayHost::BeginProgram(std::string_view name) {
  Inner().BeginProgram(name);
  program_ = name;
  shown_ = {};
  firstWait_ = true;
  // Does not stop the run on a mismatch; diverged_ is set, and the program's next call that checks
  // it throws.
  Take(DemoKind::kProgram, name, "starts");
}

double ReplayHost::Now() {
  if (const DemoRecord* r = Take(DemoKind::kNow, {}, "starts a kit"))
    last_ = std::max(r->time, last_);
  return last_;
}

void ReplayHost::SleepInner(const WaitRequest& request, double time) {
  // The recorded time replaces the request's own deadline; without followTimes it is 0, so there
  // is nothing to wait for.
  const WaitRequest inner{followTimes_ ? time : 0, false, request.frameRate, request.stateDump,
                          request.kind};
  Inner().SleepUntil(inner, dropped_);
}

double ReplayHost::SleepUntil(const WaitRequest& request, InputState& input) {
  StopIfOver();
  if (firstWait_) {
    firstWait_ = false;
    const DemoRecord* held = Take(DemoKind::kHeld, {}, "waits first");
    if (held != nullptr && held->input != HeldInput(input))
      Diverge("the keys and buttons held as " + program_ + " starts are not the demo's");
    StopIfOver();
  }
  const DemoRecord* r = Next();
  if (r != nullptr && r->kind == DemoKind::kEnd) {
    // Closed at this wait: the wrapped host goes on to the moment it was.
    ++next_;
    SleepInner(request, std::max(r->time, last_));
    throw ProgramExit{"", 0};
  }
  r = Take(DemoKind::kWait, {}, "waits");
  StopIfOver();
  const double time = WaitTime(*r, request.deadline);
  // Written as a negated >= so that a NaN stops the run as well.
  if (!(time >= last_)) Stop("a wait of the demo returns before the time the kit has seen");
  SleepInner(request, time);
  // Must come before the Next below, which may parse another record over the one r points to.
  ApplyInputChange(r->input, input);
  // Set before the check, so that a divergence is reported at this wait's time: 1.5 gives 1500 ms.
  last_ = time;
  if (const DemoRecord* check = Next(); check != nullptr && check->kind == DemoKind::kCheck) {
    ++next_;
    // Covers the screen last presented before this wait, with the checksum of the demo's own
    // version.
    const uint32_t shown = ScreenChecksum(shown_, demo_.version);
    if (shown != check->hash)
      Stop("the screen's checksum is " + HashText(shown) + ", the demo's " + HashText(check->hash) +
           " (line " + std::to_string(demo_.LineOf(next_ - 1)) + ")");
  }
  return last_;
}

void ReplayHost::Present(const Layer& screen, const Palette& palette) {
  shown_ = {&screen, &palette, nullptr};
  ++frames_;
  Inner().Present(screen, palette);
}

void ReplayHost::PresentText(const TextScreen& text) {
  shown_ = {nullptr, nullptr, &text};
  ++frames_;
  Inner().PresentText(text);
}

int ReplayHost::OpenAudio(Mixer& mixer, int rate, std::string& reason) {
  StopIfOver();
  const DemoRecord* r = Take(DemoKind::kAudio, {}, "opens the audio device");
  StopIfOver();
  // A recorded failure is given back without trying the device here.
  if (r->code != 0) {
    reason = Printable(r->text, kLongQuote);  // the fatal message shows it
    return r->code;
  }
  // Without a device here the replay is silent; the programs still had one.
  std::string ignored;
  audioOpen_ = Inner().OpenAudio(mixer, rate, ignored) == 0;
  return 0;
}

void ReplayHost::CloseAudio() {
  // Closes only what the wrapped host really opened, since the kit is told 0 even when that
  // failed.
  if (audioOpen_) Inner().CloseAudio();
  audioOpen_ = false;
}

void ReplayHost::LogEvent(std::string_view kind, std::string_view detail) {
  Inner().LogEvent(kind, detail);
  if (kind != "exit") return;
  // Looks with Next rather than Take, so a demo without an exit record does not count as a
  // divergence.
  if (const DemoRecord* r = Next(); r != nullptr && r->kind == DemoKind::kExit) ++next_;
}

int ReplayHost::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) {
  StopIfOver();
  const DemoRecord* r = Take(DemoKind::kFile, path, "reads");
  StopIfOver();
  int code = 0;
  // A save never reached the wrapped host, so a file saved earlier in the replay has to come from
  // memory. Its hash is checked like any other.
  if (const auto saved = saved_.find(path); saved != saved_.end()) {
    bytes = saved->second;
  } else {
    code = Inner().ReadFile(path, bytes);
  }
  if (FileOutcome(code) != FileOutcome(r->code) || (code == 0 && ShortHash(bytes) != r->hash))
    Stop(std::string(path) + " is not the file the demo was recorded with");
  return code;
}

bool ReplayHost::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) {
  StopIfOver();
  const DemoRecord* r = Take(DemoKind::kSave, path, "saves");
  StopIfOver();
  // A save that failed in the recording fails again and keeps no bytes; a repeated one replaces
  // the earlier bytes.
  if (r->yes) saved_[std::string(path)].assign(bytes.begin(), bytes.end());
  return r->yes;
}

bool ReplayHost::ProgramExists(std::string_view name) {
  // Asked between programs, where the run cannot stop: a divergence here
  // stops it at the next program's first call.
  const DemoRecord* r = Take(DemoKind::kExists, name, "looks for the program");
  // Once the run has diverged or the demo is over, the wrapped host answers instead.
  return r != nullptr ? r->yes : Inner().ProgramExists(name);
}

std::string ReplayHost::FilePlace(std::string_view path, bool saving) {
  StopIfOver();
  const DemoRecord* r = Take(DemoKind::kPlace, path, "names the place of");
  StopIfOver();
  if (r->yes != saving) Stop("the run names the place of another kind of use of " + r->name);
  // A message shows it, on the text screen and in a terminal.
  return Printable(r->text, kLongQuote);
}

}  // namespace kit
