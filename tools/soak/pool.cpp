/*
 * Runs each game in a forked child, at most p.jobs at once, while a single parent loop starts,
 * awaits and judges them. Parent and child share no memory after the fork: the child leaves its
 * verdict and counters in a result file and its output in another, and the parent reads both, with
 * the wait status, once the child is reaped. A game that passes adds its counters to the totals
 * and loses its folder; a broken one also adds what it recorded, but its folder stays. The names
 * written to the result file must match those read back.
 */
#include "tools/soak/pool.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/soak/session.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

constexpr const char* kResultFile = "result.txt";
constexpr const char* kOutputFile = "output.txt";  // the game's standard output and error

// A steady clock, so a change of the system time cannot move a deadline; only differences between
// two readings mean anything.
double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Game {
  pid_t pid = 0;
  uint64_t seed = 0;
  fs::path folder;
  double deadline = 0;
  bool killed = false;
};

struct Totals {
  int games = 0, editorGames = 0, broken = 0;
  long runs = 0, gameStarts = 0, saves = 0, finals = 0;
  int highestLevel = 0;
  std::map<std::string, double> msByProgram, msInPlay;
};

// The child's whole life: play the session, leave its result, and exit
// (through exit(), so that a leak check still runs).
[[noreturn]] void PlayInChild(const PoolSetup& p, const Checks& checks, const Game& game) {
  // ReportLine later searches this file for sanitizer and abort messages. If it cannot be opened,
  // the game still plays, writing to the parent's output.
  const int out = ::open((game.folder / kOutputFile).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::close(out);
  }
  SessionSetup s;
  s.seed = game.seed;
  s.minutes = p.minutes;
  s.gameDir = p.gameDir;
  s.folder = game.folder;
  s.checks = checks;
  const SessionResult r = RunSession(std::move(s));
  std::ofstream result(game.folder / kResultFile);
  // The first line is the verdict that Failure reads; the lines after it are the name and number
  // pairs that AddStats sums.
  result << (r.broken.empty() ? "ok" : "broken " + r.broken) << '\n'
         << "editor " << r.editor << '\n'
         << "runs " << r.stats.runs << '\n'
         << "games " << r.stats.games << '\n'
         << "level " << r.stats.highestLevel << '\n'
         << "finals " << r.stats.finalScreens << '\n'
         << "saves " << r.stats.savesChecked << '\n';
  for (const auto& [program, ms] : r.stats.msByProgram) result << "ms." << program << ' ' << ms << '\n';
  for (const auto& [state, ms] : r.stats.msInPlay) result << "play." << state << ' ' << ms << '\n';
  // std::exit does not destroy local objects, so without this close the buffered result could be
  // lost.
  result.close();
  std::exit(r.broken.empty() ? 0 : 3);
}

std::string FirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The first line of a sanitizer's report, an assertion or a C++ abort.
std::string ReportLine(const fs::path& output) {
  std::ifstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                             "Assertion", "terminate called"}) {
      if (line.find(mark) != std::string::npos) return line;
    }
  }
  return {};
}

// Skips the verdict line, then reads pairs until one does not parse; a missing file adds nothing.
// For example, "ms.voltrane 1200000" adds 1200000 to msByProgram under "voltrane", which the
// summary prints as 20 minutes.
void AddStats(Totals& totals, const fs::path& resultFile) {
  std::ifstream in(resultFile);
  std::string name;
  double value = 0;
  std::string first;
  std::getline(in, first);
  while (in >> name >> value) {
    if (name == "editor") totals.editorGames += value != 0;
    if (name == "runs") totals.runs += static_cast<long>(value);
    if (name == "games") totals.gameStarts += static_cast<long>(value);
    if (name == "saves") totals.saves += static_cast<long>(value);
    if (name == "finals") totals.finals += static_cast<long>(value);
    if (name == "level") totals.highestLevel = std::max(totals.highestLevel, static_cast<int>(value));
    if (name.starts_with("ms.")) totals.msByProgram[name.substr(3)] += value;
    if (name.starts_with("play.")) totals.msInPlay[name.substr(5)] += value;
  }
}

// Why a finished child failed, or an empty string when it played clean.
std::string Failure(const Game& game, int status, double timeout) {
  // Comes first because the parent's own SIGKILL would otherwise be reported as a crash.
  if (game.killed) {
    char text[64];
    std::snprintf(text, sizeof text, "no end after %g s of wall time (a hang)", timeout);
    return text;
  }
  const std::string result = FirstLine(game.folder / kResultFile);
  const std::string report = ReportLine(game.folder / kOutputFile);
  std::string why;
  // The session's own words win over the exit status, which is 3 for a broken game and would say
  // less.
  if (result.starts_with("broken ")) {
    why = result.substr(7);
  } else if (WIFSIGNALED(status)) {
    why = std::string("crashed: ") + strsignal(WTERMSIG(status));
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "the game's process ended with status " + std::to_string(WEXITSTATUS(status));
  } else if (result != "ok") {
    // The process exited with 0 but never wrote its verdict, as when something calls exit in the
    // middle of a session.
    why = "the game left no result";
  }
  // A report fails the game even after "ok" and status 0, since a sanitizer may print a runtime
  // error and let the program go on.
  if (!report.empty()) why += (why.empty() ? "" : ": ") + report;
  return why;
}

void Finish(const PoolSetup& p, Totals& totals, const Game& game, int status) {
  ++totals.games;
  const std::string why = Failure(game, status, p.timeoutSeconds);
  // Must come before the folder is removed, as the counters are read from it.
  AddStats(totals, game.folder / kResultFile);
  if (why.empty()) {
    fs::remove_all(game.folder);
    return;
  }
  ++totals.broken;
  // The session writes its replay file before each run starts, so the command is there even after
  // a crash or a hang.
  std::cout << "BROKEN game " << game.seed << ": " << why << '\n'
            << "  replay: " << FirstLine(game.folder / kReplayFile) << '\n'
            << "  kept in " << game.folder.string() << std::endl;
}

void PrintSummary(const PoolSetup& p, const Totals& t, double wall) {
  std::printf("soak: %d games of %g virtual minutes (%d chain, %d editor) on %d workers in %.0f s wall time\n",
              t.games, p.minutes, t.games - t.editorGames, t.editorGames, p.jobs, wall);
  std::printf("  virtual minutes:");
  for (const auto& [program, ms] : t.msByProgram) std::printf(" %s %.0f", program.c_str(), ms / 60000);
  // A state that never occurred has no entry and counts as 0. The states overlap, so their minutes
  // do not add up to the time played.
  const auto inPlay = [&](const char* state) {
    const auto it = t.msInPlay.find(state);
    return it == t.msInPlay.end() ? 0.0 : it->second / 60000;
  };
  std::printf("\n  virtual minutes of a ball in flight with: multiball %.0f, the short paddle %.0f, the barrier %.0f, "
              "all three %.0f; played by the follower %.0f",
              inPlay("multiball"), inPlay("short"), inPlay("barrier"), inPlay("all3"), inPlay("follower"));
  std::printf("\n  %ld runs, %ld games started, highest level %d, %ld final screens, %ld saves checked\n",
              t.runs, t.gameStarts, t.highestLevel, t.finals, t.saves);
  std::printf("  broken: %d\n", t.broken);
}

// SIGCHLD is ignored by default, and a system may discard an ignored signal even while it is
// blocked; with a handler installed it stays pending for sigtimedwait.
void OnChild(int) {}

}  // namespace

int RunPool(const PoolSetup& p) {
  Checks checks;
  std::string error;
  // Loaded once, before any fork, so every child starts with its own copy and may replace levels
  // in it.
  if (!LoadLevels(checks, p.gameDir, error)) {
    std::cerr << "soak: " << error << " (build the game first)\n";
    return 2;
  }
  fs::create_directories(p.outDir);
  // Clears games of an earlier soak, whose leftover links would make the session's folder setup
  // fail; other entries in the folder are kept.
  for (const auto& entry : fs::directory_iterator(p.outDir))
    if (entry.path().filename().string().starts_with("game-")) fs::remove_all(entry.path());

  // SIGCHLD stays blocked and is taken by sigtimedwait: the parent sleeps
  // until a game ends or the next one is overdue.
  struct sigaction action {};
  action.sa_handler = OnChild;
  sigaction(SIGCHLD, &action, nullptr);
  sigset_t childSignal;
  sigemptyset(&childSignal);
  sigaddset(&childSignal, SIGCHLD);
  sigprocmask(SIG_BLOCK, &childSignal, nullptr);

  const double start = WallSeconds();
  Totals totals;
  std::vector<Game> running;
  int next = 0;
  while (next < p.games || !running.empty()) {
    while (static_cast<int>(running.size()) < p.jobs && next < p.games) {
      Game game;
      game.seed = p.firstSeed + static_cast<uint64_t>(next++);
      game.folder = p.outDir / ("game-" + std::to_string(game.seed));
      fs::create_directories(game.folder);
      game.deadline = WallSeconds() + p.timeoutSeconds;
      // Output still buffered at the fork would be copied into the child and written a second time
      // when it exits.
      std::cout.flush();
      std::fflush(nullptr);
      game.pid = ::fork();
      if (game.pid == 0) PlayInChild(p, checks, game);
      if (game.pid < 0) {
        std::perror("soak: fork");
        return 2;
      }
      running.push_back(game);
    }
    // Relies on p.jobs being at least 1: the loop above has then started a game if none was
    // running, so front() exists.
    double nearest = running.front().deadline;
    for (const Game& g : running) nearest = std::min(nearest, g.deadline);
    // An overdue deadline would give a negative wait, hence the floor of 10 ms. A wait of 2.75
    // becomes 2 s and 750000000 ns.
    const double wait = std::max(0.01, nearest - WallSeconds());
    timespec ts{static_cast<time_t>(wait), static_cast<long>((wait - static_cast<time_t>(wait)) * 1e9)};
    sigtimedwait(&childSignal, nullptr, &ts);

    int status = 0;
    pid_t pid = 0;
    // Pending SIGCHLDs merge into one, so a single wake-up may stand for several ended children;
    // reap until none is left.
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) {
      for (size_t i = 0; i < running.size(); ++i) {
        if (running[i].pid != pid) continue;
        Finish(p, totals, running[i], status);
        running.erase(running.begin() + static_cast<long>(i));
        break;
      }
    }
    const double now = WallSeconds();
    for (Game& g : running) {
      // A child that has just ended but is not yet reaped keeps its pid, so the signal cannot
      // reach an unrelated process.
      if (!g.killed && now >= g.deadline) {
        ::kill(g.pid, SIGKILL);
        g.killed = true;
        // Moved far ahead so that this game no longer sets the nearest deadline and keeps the loop
        // waking every 10 ms.
        g.deadline = now + 3600;  // reaped in a moment
      }
    }
  }
  PrintSummary(p, totals, WallSeconds() - start);
  return totals.broken == 0 ? 0 : 1;
}

}  // namespace soak
