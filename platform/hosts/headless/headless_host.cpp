/*
 * Runs programs against a clock that moves only in AdvanceTo, which SleepUntil calls. A wait
 * alternates between running the script commands that are due and jumping to the next command or
 * the deadline, whichever comes first; the jump also pulls the audio frames that the passed time
 * covers. Present keeps pointers to the screen and palette, and a shot copies from them later. Log
 * lines, dumps, shots and text collect in result_, with optional copies to files, and Finish
 * flushes the log and closes the capture.
 */
#include "platform/hosts/headless/headless_host.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/host/input_events.h"
#include "platform/host/number_reader.h"
#include "platform/host/quoted_text.h"
#include "platform/host/volume.h"
#include "platform/kit/kit.h"
#include "platform/formats/png_writer.h"
#include "platform/sound/mixer.h"

namespace kit {

namespace {

// Ticks a second for a script wait in ticks when the waiting program names no frame rate.
constexpr int kRetraces = 70;
constexpr int kAudioRate = Mixer::kMixRate;
constexpr int kMixChunk = 1024;

// "HH:MM:SS" as seconds since midnight; -1 when malformed.
double ParseClock(const std::string& text) {
  int seconds = 0;
  return ReadTimeOfDay(text, seconds) ? seconds : -1;
}

std::string OutputPath(const std::string& dir, const std::string& file) {
  return (std::filesystem::path(dir) / file).string();
}

// A run's time as H:MM:SS.
std::string RunTime(double seconds) {
  const auto whole = static_cast<long long>(seconds);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

}  // namespace

// setupError_ keeps the first error: the later steps test that it is empty before they set it. The
// log file is opened even after an error, so the exit line that RunHeadless logs still reaches it.
HeadlessHost::HeadlessHost(const HeadlessOptions& options) : options_(options) {
  SetFolders({options_.root, options_.userRoot, options_.levels});
  startTimeOfDay_ = ParseClock(options_.clock);
  if (startTimeOfDay_ < 0) {
    setupError_ = "VOLTRANE_CLOCK must be a time of day HH:MM:SS, got " + Quoted(options_.clock);
    startTimeOfDay_ = 12 * 3600;
  }
  if (setupError_.empty()) AppendScript(options_.script, &setupError_);
  if (!options_.logPath.empty()) {
    logFile_ = std::make_unique<std::ofstream>(options_.logPath);
    if (!*logFile_ && setupError_.empty())
      setupError_ = "VOLTRANE_LOG must name a file that can be written, got " +
                    Quoted(options_.logPath, kLongQuote);
  }
  const uint64_t mostAudioBytes =
      options_.mostAudioBytes > 0 ? options_.mostAudioBytes : WavCapture::kMostDataBytes;
  if (!options_.audioPath.empty() && setupError_.empty() &&
      !capture_.Open(options_.audioPath, kAudioRate, mostAudioBytes))
    setupError_ = "VOLTRANE_AUDIO must name a file that can be written, got " +
                  Quoted(options_.audioPath, kLongQuote) + " (" + capture_.Failure() + ")";
  mixBuffer_.resize(kMixChunk);
}

HeadlessHost::~HeadlessHost() = default;

// ParseScript appends as it goes, so on a bad line the good commands before it are already in
// commands_, while lastLine_ stays where it was.
bool HeadlessHost::AppendScript(std::string_view text, std::string* error) {
  ScriptError bad;
  if (!ParseScript(text, commands_, bad, lastLine_ + 1)) {
    if (error) *error = "script line " + std::to_string(bad.line) + ": " + bad.reason;
    return false;
  }
  lastLine_ += static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  return true;
}

int64_t HeadlessHost::Milliseconds() const {
  // The small addition keeps a time just under a whole millisecond from being floored one too low:
  // 249.9999999999 counts as 250.
  return static_cast<int64_t>(std::floor(now_ * 1000.0 + 1e-6));
}

// The pointers still refer to what an earlier program presented, so they are dropped; a shot
// before the new program's first Present gets the default picture.
void HeadlessHost::BeginProgram(std::string_view name) {
  screen_ = nullptr;
  palette_ = nullptr;
  Trace().Program(name, now_);
}

// Due commands run before the deadline is tested, so a command due exactly at the deadline still
// belongs to this wait. With wakeOnInput the wait can return before its deadline, and what
// ReleaseMarkedKeys reports counts as input as well.
double HeadlessHost::SleepUntil(const WaitRequest& request, InputState& in) {
  TraceSleep(request, now_);
  bool input = ReleaseMarkedKeys(releaseLater_, in);
  for (;;) {
    input = RunDueCommands(request, in) || input;
    if (input && request.wakeOnInput) {
      TraceWake(request, now_);
      return now_;
    }
    input = false;
    // The script is over once its last wait has run out too: a closing "wait 2s" keeps the run
    // going for those two seconds.
    const bool over = next_ >= commands_.size() && now_ >= scriptTime_;
    if (over && endWithScript_) throw ProgramExit{"", 0};
    if (now_ >= request.deadline) {
      TraceWake(request, now_);
      return now_;
    }
    double target = request.deadline;
    // With now_ at 1.0, a deadline of 1.5 and a command due at 1.2, the clock stops at 1.2, runs
    // the command and, unless that wakes the wait, goes on to 1.5.
    if (!over && scriptTime_ > now_ && scriptTime_ < target) target = scriptTime_;
    AdvanceTo(target);
  }
}

// Commands without a wait between them run at the same moment. Run's wait case moves scriptTime_,
// and the loop ends when that lands past now_; a "wait 0s" lets it go on.
bool HeadlessHost::RunDueCommands(const WaitRequest& request, InputState& in) {
  bool input = false;
  while (next_ < commands_.size() && scriptTime_ <= now_) {
    // next_ moves on before Run, because a quit leaves Run by an exception.
    const ScriptCommand& c = commands_[next_++];
    // These four give the program nothing to react to, so they must not wake a wait that ends on
    // input.
    if (c.verb != ScriptVerb::kWait && c.verb != ScriptVerb::kShot &&
        c.verb != ScriptVerb::kDump && c.verb != ScriptVerb::kQuit)
      input = true;
    Run(c, request, in);
  }
  return input;
}

// A key the script does not hold already goes down now and comes up at the
// program's next wait, so a program that polls the key table sees it.
void HeadlessHost::TapKey(InputState& m, int scancode) {
  // A key already down gets no release mark, so one the script holds stays down at the next wait.
  if (m.keyTable[scancode]) return;
  m.keyTable[scancode] = true;
  releaseLater_[scancode] = true;
}

void HeadlessHost::Run(const ScriptCommand& c, const WaitRequest& request, InputState& m) {
  switch (c.verb) {
    case ScriptVerb::kWait: {
      // Ticks follow the frame rate of the wait in progress: 35t is half a second at 70 a second.
      const double seconds =
          c.unit == WaitUnit::kSeconds
              ? c.amount
              : c.amount / (request.frameRate > 0 ? request.frameRate : kRetraces);
      // Counted from now_ and not from the old scriptTime_, which may lie far back when commands
      // are appended after the script ran out.
      scriptTime_ = now_ + seconds;
      break;
    }
    case ScriptVerb::kKey:
      releaseLater_[c.a] = false;  // the script holds or lets go of it from now on
      if (c.down) {
        PressKey(m, c.a);
      } else {
        ReleaseKey(m, c.a);
      }
      break;
    case ScriptVerb::kType:
      // Each character as its key on a US keyboard, Shift held for capitals
      // and shifted symbols; the buffer gets the character itself.
      for (char ch : c.text) {
        bool shift = false;
        // ParseLine has refused characters without a key, so sc is not 0 here.
        const int sc = CharacterScancode(static_cast<unsigned char>(ch), shift);
        // Shift goes into the key table before the character's own key, and like it comes up at
        // the next wait.
        if (shift && !ShiftHeld(m)) TapKey(m, kScLeftShift);
        TapKey(m, sc);
        PushTypedKey(m, static_cast<unsigned char>(ch), sc);
      }
      break;
    case ScriptVerb::kMouse:
      PlaceMouse(m, c.a, c.b);
      break;
    case ScriptVerb::kMove:
      MoveMouseBy(m, c.a, c.b);
      break;
    case ScriptVerb::kButton:
      (c.a == 0 ? m.leftButton : m.rightButton) = c.down;
      break;
    case ScriptVerb::kShot:
      TakeShot(c.text);
      break;
    case ScriptVerb::kDump:
      // The dump callback comes from the wait in progress, so the state written is the one the
      // program sleeps in.
      WriteDump(c.text, request.stateDump);
      break;
    case ScriptVerb::kQuit:
      throw ProgramExit{"", 0};
  }
}

// With no graphics screen presented, as in text mode, the shot keeps its default pixels and
// palette and is stored all the same. A failed file write is reported but does not end the run,
// and a later shot of the same name replaces the stored one.
void HeadlessHost::TakeShot(const std::string& file) {
  Shot shot;
  if (screen_ != nullptr && palette_ != nullptr) {
    shot.pixels = *screen_;
    shot.palette = *palette_;
  }
  if (!options_.outputDir.empty() &&
      !WritePng(OutputPath(options_.outputDir, file), shot.pixels, shot.palette))
    WriteError("cannot write " + Quoted(file, kLongQuote) + "\n");
  result_.shots[file] = shot;
}

void HeadlessHost::WriteDump(const std::string& file, const StateDumpAt* dump) {
  std::ostringstream text;
  // With no callback the dump is an empty text, which is still written and stored.
  if (dump != nullptr && *dump) (*dump)(now_, text);
  if (!options_.outputDir.empty()) {
    std::ofstream out(OutputPath(options_.outputDir, file), std::ios::binary);
    out << text.str();
    if (!out) WriteError("cannot write " + Quoted(file, kLongQuote) + "\n");
  }
  result_.dumps[file] = text.str();
}

void HeadlessHost::AdvanceTo(double time) {
  if (time <= now_) return;
  now_ = time;
  // The mixer is pulled as time passes, so the capture lines up with the log.
  const int64_t target = static_cast<int64_t>(std::floor(now_ * kAudioRate + 1e-6));
  // Taken as the difference of two totals, so rounding does not add up over many short waits: a
  // total of 1500 with 1200 already counted pulls 300.
  const int64_t frames = target - audioFrames_;
  // Moves on even while no mixer is open, so one opened later is not asked for the time before it.
  audioFrames_ = target;
  if (capture_.IsOpen()) {
    Capture(frames);
  } else if (mixer_ != nullptr) {
    mixer_->Skip(frames);  // nobody keeps the sound: its voices move on all the same
  }
}

void HeadlessHost::Capture(int64_t frames) {
  while (frames > 0) {
    const int chunk = static_cast<int>(std::min<int64_t>(kMixChunk, frames));
    if (mixer_ != nullptr) {
      mixer_->Mix(mixBuffer_.data(), chunk);
    } else {
      // Silence stands for the time without a mixer, so a sample's place in the file still matches
      // its time in the run.
      std::fill_n(mixBuffer_.begin(), chunk, int16_t{0});
    }
    frames -= chunk;
    ApplyVolume(std::span(mixBuffer_).first(chunk), options_.volume);
    if (!capture_.Append(std::span(mixBuffer_).first(chunk))) {
      const double stop = static_cast<double>(capture_.Samples()) / kAudioRate;
      WriteError("the sound capture " + Quoted(options_.audioPath, kLongQuote) + " stops at " +
                 RunTime(stop) + " of the run: " + capture_.Failure() + "\n");
      // frames has already lost the chunk that was mixed, so the mixer skips just the rest and its
      // voices stay in step with the clock.
      if (mixer_ != nullptr) mixer_->Skip(frames);
      return;
    }
  }
}

// Both objects must stay alive until the next Present, PresentText or BeginProgram, since TakeShot
// reads through these pointers.
void HeadlessHost::Present(const Layer& screen, const Palette& palette) {
  // Nothing is drawn here: a shot reads the screen when it is taken.
  screen_ = &screen;
  palette_ = &palette;
  // Take compares and copies whole pictures, so it is left out unless a trace is open.
  if (Trace().IsOpen() && traced_.Take(&screen, &palette, nullptr).any) Trace().Present(now_);
}

void HeadlessHost::PresentText(const TextScreen& text) {
  screen_ = nullptr;
  palette_ = nullptr;
  if (Trace().IsOpen() && traced_.Take(nullptr, nullptr, &text).any) Trace().Present(now_);
}

// No rate conversion is done here, so another rate is refused. The mixer is borrowed: the clock
// pulls it until CloseAudio clears the pointer.
int HeadlessHost::OpenAudio(Mixer& mixer, int rate, std::string& reason) {
  if (rate != kAudioRate) {
    reason = "the headless host mixes at " + std::to_string(kAudioRate) + " Hz only";
    return kErrHighSpeed;
  }
  mixer_ = &mixer;
  return 0;
}

void HeadlessHost::CloseAudio() { mixer_ = nullptr; }

// At 1.25 s, kind "exit" with detail "2" gives "1250 exit 2".
void HeadlessHost::LogEvent(std::string_view kind, std::string_view detail) {
  std::string line = std::to_string(Milliseconds());
  line += ' ';
  line += kind;
  if (!detail.empty()) {
    line += ' ';
    line += detail;
  }
  // Written to the file first, because the push_back below moves the text away.
  if (logFile_) *logFile_ << line << '\n';
  result_.log.push_back(std::move(line));
}

void HeadlessHost::WriteOut(std::string_view text) {
  result_.textOut += text;
  if (options_.echoOutput) Host::WriteOut(text);
}

void HeadlessHost::WriteError(std::string_view text) {
  result_.errorOut += text;
  if (options_.echoOutput) Host::WriteError(text);
}

void HeadlessHost::Finish() {
  if (logFile_) logFile_->flush();
  // A capture that was not opened, or has already stopped, closes with true, so its failure is not
  // reported a second time.
  if (!capture_.Close())
    WriteError("cannot write " + Quoted(options_.audioPath, kLongQuote) + " (" +
               capture_.Failure() + ")\n");
}

}  // namespace kit
