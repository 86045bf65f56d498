#include "tools/soak/soak_host.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

#include "platform/kit/kit.h"

namespace soak {

namespace {

// The waits of a chunk added one by one, exactly as the headless host turns
// "wait Nms" into its next command time.
double AddWaits(double end, std::string_view chunk) {
  while (!chunk.empty()) {
    const size_t eol = chunk.find('\n');
    std::string_view line = chunk.substr(0, eol);
    chunk = eol == std::string_view::npos ? std::string_view{} : chunk.substr(eol + 1);
    if (!line.starts_with("wait ") || !line.ends_with("ms")) continue;
    line = line.substr(5, line.size() - 7);
    double ms = 0;
    std::from_chars(line.data(), line.data() + line.size(), ms);
    end = end + ms / 1000.0;
  }
  return end;
}

// The editor's answer to the load prompt leaves the file's grid, or an
// empty one.
std::vector<std::string> CheckAnswer(const SoakRun& run, const Look& look) {
  Grid expected{};
  if (run.tester->loadAnswered && run.levelFile != nullptr) expected = GridOf(*run.levelFile);
  Grid grid{};
  if (!EditorGrid(look, grid) || grid == expected)
    return {};  // a missing row is reported by the editor's own rules
  return {run.tester->loadAnswered ? "the grid after Y differs from level.dat"
                                   : "the grid after N is not empty"};
}

}  // namespace

SoakHost::SoakHost(const kit::HeadlessOptions& options, SoakRun& run) : HeadlessHost(options), run_(run) {}

void SoakHost::BeginProgram(std::string_view name) {
  HeadlessHost::BeginProgram(name);
  run_.program = std::string(name);
  soak::BeginProgram(*run_.checks, name);
  if (name == "voltrane") ++run_.stats->games;
}

double SoakHost::SleepUntil(const kit::WaitRequest& request, kit::InputState& input) {
  if (request.kind == kit::WaitKind::kFrameTick) ++frames_;
  // The base host never runs dry: the next chunk is handed on at the very
  // moment the last one ends, where its first command is due.
  for (;;) {
    while (Now() >= scriptEnd_) NextChunk(request);
    kit::WaitRequest part = request;
    part.deadline = std::min(request.deadline, scriptEnd_);
    const double reached = HeadlessHost::SleepUntil(part, input);
    if (reached < scriptEnd_) return reached;
  }
}

void SoakHost::Broken(std::vector<std::string> broken, const Look& look) {
  run_.broken = std::move(broken);
  run_.brokenMs = nowMs_;
  *run_.dumpsFile << "== " << run_.program << " at " << nowMs_ / 1000.0 << " s, broken:\n"
                  << look.text << std::flush;
  throw kit::ProgramExit{"", 0};
}

void SoakHost::NextChunk(const kit::WaitRequest& request) {
  std::ostringstream dump;
  if (request.stateDump != nullptr && *request.stateDump) (*request.stateDump)(Now(), dump);
  const Look look = ReadLook(dump.str());
  run_.stats->msByProgram[run_.program] += kChunkMs;

  std::vector<std::string> broken = CheckLook(*run_.checks, look, frames_);
  if (run_.program == "voledit" && run_.tester->editorPhase == EditorPhase::kSettle) {
    std::vector<std::string> answer = CheckAnswer(run_, look);
    broken.insert(broken.end(), answer.begin(), answer.end());
  }
  if (!broken.empty()) Broken(std::move(broken), look);
  if (run_.program == "voltrane") {
    const int level = static_cast<int>(look.IntOr("level", 0));
    run_.stats->highestLevel = std::max(run_.stats->highestLevel, level);
    if (level == 21 && !run_.sawFinalScreen) ++run_.stats->finalScreens;
    run_.sawFinalScreen = level == 21;
    if (look.IntOr("ballLaunched", 0) == 1 && level != 21) {
      const bool multiball = look.IntOr("multiball", 0) == 1, shortPaddle = look.IntOr("shortPaddle", 0) == 1,
                 barrier = look.RealOr("barrierStart", 0) > 0;
      std::map<std::string, long>& ms = run_.stats->msInPlay;
      if (multiball) ms["multiball"] += kChunkMs;
      if (shortPaddle) ms["short"] += kChunkMs;
      if (barrier) ms["barrier"] += kChunkMs;
      if (multiball && shortPaddle && barrier) ms["all3"] += kChunkMs;
      if (run_.tester->player == Player::kFollower) ms["follower"] += kChunkMs;
    }
  }

  std::string chunk;
  if (nowMs_ % 1000 == 0) {
    // A dump every virtual second, in the script too, so that a replay
    // leaves the state of its last second in state.txt.
    *run_.dumpsFile << "== " << run_.program << " at " << nowMs_ / 1000 << " s\n" << look.text;
    chunk = "dump state.txt\n";
  }
  const EditorPhase before = run_.tester->editorPhase;
  const std::string planned = PlanChunk(*run_.tester, run_.program, look, nowMs_, run_.endMs);
  if (before != EditorPhase::kLeaving && run_.tester->editorPhase == EditorPhase::kLeaving)
    run_.savedLook = look;
  chunk += planned;

  std::string error;
  if (!AppendScript(chunk, &error)) Broken({"the tester wrote a bad script: " + error}, look);
  run_.script += chunk;
  *run_.scriptFile << chunk << std::flush;
  if (planned == "quit\n") {
    run_.quit = true;
    scriptEnd_ = std::numeric_limits<double>::infinity();  // the host ends the run at once
    return;
  }
  scriptEnd_ = AddWaits(scriptEnd_, chunk);
  nowMs_ += kChunkMs;
}

}  // namespace soak
