/*
 * Drives small programs through scripts on the headless host, and checks how scripts are refused,
 * read and timed. A bad command or a bad clock must end the run with status 2 and a message that
 * names the place. ParseScript is also called directly, to see good text become the expected list
 * of commands. The programs run here loop for ever, so a run ends through its script or a refusal,
 * and RunHeadless hands back status, error text and log together.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/script.h"
#include "platform/kit/kit.h"

namespace {

// Never returns, so a bad script that was wrongly accepted would not end by the program's own
// doing.
void Idle(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  for (;;) kit.WaitRetrace(1);
}
const kit::ProgramEntry kIdle[] = {{"idle", Idle}};

TEST(ScriptErrors, StopTheRunWithStatusTwoAndTheLineNumber) {
  struct Case {
    const char* script;
    int line;
    const char* reason;  // part of the message
  } cases[] = {
      {"jump 3", 1, "unknown command 'jump'"},
      {"# comment\n\nwait 2 s", 3, "bad duration"},
      {"wait", 1, "needs a duration"},
      {"wait -5ms", 1, "bad duration"},
      {"wait 10x", 1, "bad duration"},
      {"wait 1e300s", 1, "a day at most"},
      {"wait 86400001ms", 1, "a day at most"},
      {"wait 1e12t", 1, "a day at most"},
      {"key 1 down\nkey 200 down", 2, "scancode"},
      {"key 1 sideways", 1, "down or up"},
      {"type", 1, "needs text"},
      {"type caf\xc3\xa9", 1, "no key types"},
      {"mouse 10", 1, "two whole numbers"},
      {"move a b", 1, "two whole numbers"},
      {"button middle down", 1, "left or right"},
      {"shot", 1, "needs a file name"},
      {"shot picture.bmp", 1, ".png"},
      {"quit now", 1, "unexpected 'now'"},
  };
  for (const Case& c : cases) {
    kit::HeadlessOptions o;
    o.script = c.script;
    const kit::HeadlessResult r = kit::RunHeadless("idle", kIdle, o);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.errorOut.find("script line " + std::to_string(c.line) + ":"), std::string::npos)
        << c.script << " -> " << r.errorOut;
    EXPECT_NE(r.errorOut.find(c.reason), std::string::npos) << c.script << " -> " << r.errorOut;
  }
}

// One clock each with an hour out of range, no seconds, no digits, and a character left over.
TEST(ScriptErrors, BadClockIsRefused) {
  for (const char* clock : {"25:00:00", "12:00", "noon", "12:00:00x"}) {
    kit::HeadlessOptions o;
    o.clock = clock;
    const kit::HeadlessResult r = kit::RunHeadless("idle", kIdle, o);
    EXPECT_EQ(r.status, 2) << clock;
    EXPECT_NE(r.errorOut.find("VOLTRANE_CLOCK"), std::string::npos) << clock;
  }
}

TEST(ScriptParser, ReadsEveryCommandWithCommentsAndBlankLines) {
  std::vector<kit::ScriptCommand> commands;
  kit::ScriptError error;
  ASSERT_TRUE(kit::ParseScript("wait 250ms  # a comment\n"
                               "\n"
                               "   wait 1.5s\r\n"
                               "wait 40t\n"
                               "key 57 down\n"
                               "type Hello World\n"
                               "mouse 10 -20\n"
                               "button right up\n"
                               "shot a.png\n"
                               "dump state.txt\n"
                               "quit\n",
                               commands, error))
      << error.reason;
  ASSERT_EQ(commands.size(), 10u);
  // Durations in ms and s both end up in seconds: 250ms is 0.25.
  EXPECT_DOUBLE_EQ(commands[0].amount, 0.25);
  // The blank second line gives no command but is still counted.
  EXPECT_EQ(commands[1].line, 3);
  EXPECT_DOUBLE_EQ(commands[1].amount, 1.5);
  EXPECT_EQ(commands[2].unit, kit::WaitUnit::kTicks);
  EXPECT_DOUBLE_EQ(commands[2].amount, 40);
  EXPECT_TRUE(commands[3].down);
  EXPECT_EQ(commands[4].text, "Hello World");
  EXPECT_EQ(commands[5].b, -20);
  // The right button is number 1.
  EXPECT_EQ(commands[6].a, 1);
  EXPECT_FALSE(commands[6].down);
  EXPECT_EQ(commands[8].verb, kit::ScriptVerb::kDump);
  EXPECT_EQ(commands[9].verb, kit::ScriptVerb::kQuit);
}

TEST(ScriptTiming, TicksCountTheRunningProgramsTimer) {
  // 40t is 40 ticks of the 140 Hz timer, or 40 retraces without a timer.
  auto run = [](bool timer) {
    kit::HeadlessOptions o;
    o.script = "wait 40t\nquit";
    // The unary plus turns each lambda into a plain function pointer; without it the two arms of
    // ?: would have unrelated types.
    const kit::ProgramEntry programs[] = {{"p", timer ? +[](kit::Kit& kit) {
                                              kit.KitStart(1, 1, 0);
                                              kit.InstallFrameTimer(140);
                                              for (;;) kit.WaitFrameTick();
                                            }
                                                      : +[](kit::Kit& kit) {
                                                          kit.KitStart(1, 1, 0);
                                                          for (;;) kit.WaitRetrace(1);
                                                        }}};
    return kit::RunHeadless("p", programs, o).log.back();
  };
  // 40 / 140 s is 285.7 ms, logged as 285: the fraction is dropped, not rounded.
  EXPECT_EQ(run(true), "285 exit 0");
  // 571 ms fits 40 retraces at 70 a second, 571.4 ms.
  EXPECT_EQ(run(false), "571 exit 0");
}

}  // namespace
