// The title screen: hover, sounds, the ways out, start-up failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "menu/menu.h"
#include "menu_run.h"
#include "platform/kit/kit_access.h"

namespace menu_test {
namespace {

namespace fs = std::filesystem;

// One run visits all the points. Each gets its own dump and shot, numbered after its place in the
// table, and the checks read them back by that number once the run is over.
TEST(MenuHover, HotZonesEndAtTheirBorders) {
  struct Case {
    int x, y, item;
  };
  // Points sit just inside and just outside the borders. The zones take x 100 to 215, both ends
  // included, and item 1 takes y 45 to 59; 60 to 64 is a gap, and item 2 begins at 65.
  const Case cases[] = {
      {100, 50, 1}, {215, 50, 1}, {99, 50, 0},  {216, 50, 0},  {150, 44, 0},
      {150, 45, 1}, {150, 59, 1}, {150, 60, 0}, {150, 64, 0},  {150, 65, 2},
      {150, 99, 3}, {150, 100, 0}, {150, 119, 4}, {150, 139, 5}, {150, 140, 0},
  };
  std::string script = "wait 10ms\n";
  for (size_t i = 0; i < std::size(cases); ++i) {
    script += "mouse " + std::to_string(cases[i].x) + " " + std::to_string(cases[i].y) +
              "\nwait 2t\ndump c" + std::to_string(i) + "\nshot c" + std::to_string(i) +
              ".png\n";
  }
  const kit::HeadlessResult r = RunMenu(script + "quit\n");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const auto d = Dump(r, "c" + std::to_string(i));
    ASSERT_FALSE(d.empty()) << Transcript(r);
    EXPECT_EQ(d.at("pointerX"), c.x);
    EXPECT_EQ(d.at("pointerY"), c.y);
    EXPECT_EQ(d.at("hoveredItem"), c.item) << "at " << c.x << "," << c.y;
    // Only the hovered item's colour index is lit; the others keep their green.
    const kit::Palette& pal = ShotOf(r, "c" + std::to_string(i) + ".png").palette;
    for (int item = 1; item <= 5; ++item) {
      // Item 1 has index 100 and item 5 index 96. Each index takes three palette values, red
      // first; unlit red is 0, and unlit green falls from 60 for item 1 to 20 for item 5.
      const int index = 101 - item;
      const bool lit = item == c.item;
      EXPECT_EQ(pal[index * 3] != 0, lit) << "item " << item << " at " << c.x << "," << c.y;
      if (!lit) {
        EXPECT_EQ(pal[index * 3 + 1], 70 - 10 * item);
      }
    }
  }
  const kit::Palette& first = ShotOf(r, "c0.png").palette;
  EXPECT_EQ(first[100 * 3 + 0], 63);
  EXPECT_EQ(first[100 * 3 + 1], 50);
  EXPECT_EQ(first[100 * 3 + 2], 63);
}

TEST(MenuHover, ClickSoundsOnlyOnAChangeOfItem) {
  // Item 2, straight to item 3, into the gap, back to 3, stay, then 2 again.
  const kit::HeadlessResult r = RunMenu(
      "wait 10ms\nmouse 150 70\nwait 3t\nmouse 150 90\nwait 3t\nmouse 150 82\nwait 3t\n"
      "mouse 150 90\nwait 10t\nmouse 150 75\nwait 3t\nquit\n");
  const auto clicks = Events(r, "sound");
  int slot1 = 0;
  for (const Event& e : clicks) {
    EXPECT_EQ(e.detail, "1 1") << Transcript(r);
    slot1 += e.detail == "1 1";
  }
  // Four landings on an item are expected: y 70, 90, 90 again and 75. The stop at 82 lies between
  // items 2 and 3 and adds none, but it makes the return to item 3 count as a change.
  EXPECT_EQ(slot1, 4) << Transcript(r);
}

// Compares the whole detail, and gives -1 for an event that never came, so a result has to be
// checked before times are subtracted.
long FirstTime(const kit::HeadlessResult& r, std::string_view kind, std::string_view detail) {
  for (const Event& e : Events(r, kind)) {
    if (e.detail == detail) return e.time;
  }
  return -1;
}

// Moves onto an item, then presses on the next frame (the click acts on the
// position read by the frame before it).
std::string ClickAt(int x, int y) {
  // 110 ms plus 40 ms puts the press at 150 ms. The button stays down, so a script that needs the
  // release has to add it.
  return "wait 110ms\nmouse " + std::to_string(x) + " " + std::to_string(y) +
         "\nwait 40ms\nbutton left down\n";
}

TEST(MenuLaunch, NewGameLetsItsSoundPlayThenHandsOver) {
  const kit::HeadlessResult r = RunMenu(ClickAt(150, 50) + "wait 1500ms\nquit\n");
  const long chosen = FirstTime(r, "sound", "4 4");
  const long start = FirstTime(r, "start", "ROUTINES\\voltrane.exe");
  ASSERT_GE(chosen, 0) << Transcript(r);
  ASSERT_GE(start, 0) << Transcript(r);
  // Pressed at 150 ms, seen after the tick at 160 ms, then 3 retraces.
  EXPECT_GE(chosen, 160 + 28);
  // Three retraces at 70 Hz last about 43 ms, but the first may be partly over when the wait
  // begins, so anything from two full ones, about 28 ms, is accepted.
  EXPECT_LE(chosen, 160 + 45);
  // 60 retraces at 70 a second make 857 ms; the margin of 15 ms is about one retrace.
  EXPECT_NEAR(start - chosen, 60 * 1000 / 70, 15) << Transcript(r);
  EXPECT_EQ(CountEvents(r, "sound", "3 3"), 0);
}

TEST(MenuLaunch, IntroCutsItsSoundShort) {
  const kit::HeadlessResult r = RunMenu(ClickAt(150, 90) + "wait 500ms\nquit\n");
  const long chosen = FirstTime(r, "sound", "4 4");
  ASSERT_GE(chosen, 0) << Transcript(r);
  EXPECT_EQ(FirstTime(r, "start", "ROUTINES\\start.exe"), chosen) << Transcript(r);
}

TEST(MenuLaunch, QuitEndsAfterItsSound) {
  const kit::HeadlessResult r = RunMenu(ClickAt(150, 130) + "wait 2s\nquit\n");
  const long chosen = FirstTime(r, "sound", "2 2");
  const long exit = FirstTime(r, "exit", "0");
  ASSERT_GE(chosen, 0) << Transcript(r);
  ASSERT_GE(exit, 0) << Transcript(r);
  EXPECT_NEAR(exit - chosen, 50 * 1000 / 70, 15);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(Events(r, "start").empty());
}

TEST(MenuLaunch, MissPlaysInEveryFrameTheButtonIsHeld) {
  const kit::HeadlessResult r =
      RunMenu(ClickAt(60, 60) + "wait 300ms\nbutton left up\nwait 300ms\nquit\n");
  const int misses = CountEvents(r, "sound", "3 3");
  // Each frame with the button held waits three retraces; the tick that
  // passed meanwhile is already due.
  EXPECT_GE(misses, 5) << Transcript(r);
  // The button is down from 150 to 450 ms, and (60, 60) lies left of the items. At about 43 ms a
  // frame that makes some seven misses; the bounds leave room at either end.
  EXPECT_LE(misses, 8) << Transcript(r);
  // The release comes at 450 ms, so a sound later than 460 would mean that the miss went on
  // without the button.
  for (const Event& e : Events(r, "sound")) EXPECT_LE(e.time, 460) << e.detail;
}

TEST(MenuLaunch, EscapeEndsAtOnceWithoutSound) {
  const kit::HeadlessResult r = RunMenu("wait 200ms\nkey 1 down\nwait 1s\nquit\n");
  const long exit = FirstTime(r, "exit", "0");
  ASSERT_GE(exit, 200) << Transcript(r);
  EXPECT_LE(exit, 240);
  EXPECT_TRUE(Events(r, "sound").empty());
}

// Stands in for the game: leaves for the menu as soon as Escape is pressed.
void GameLeftWithEscape(kit::Kit& kit) {
  if (kit.KitStart(1, 1, 0) != 0) kit.FatalKitError();
  kit.InstallKeyHandler();
  while (kit.KeyDown(kit::kScEscape) != kit::kYes) kit.IdleWait();
  kit.KitStop();
  kit.StartProgram("ROUTINES\\menu.exe");
}

TEST(MenuLaunch, EscapeStillHeldOnArrivalIsWaitedOut) {
  // Both programs are in the table because the run begins in the game and then has to find the
  // menu.
  const kit::ProgramEntry programs[] = {
      {"voltrane", GameLeftWithEscape},
      {"menu", menu::StartMenu},
  };
  kit::HeadlessOptions options;
  options.root = GameDir();
  options.script = "wait 100ms\nkey 1 down\nwait 500ms\nkey 1 up\nwait 200ms\ndump after\nquit\n";
  const kit::HeadlessResult r = kit::RunHeadless("voltrane", programs, options);
  const long arrival = FirstTime(r, "start", "ROUTINES\\menu.exe");
  ASSERT_GE(arrival, 100) << Transcript(r);
  // Arriving after 600 ms, the menu would find Escape already up, and the test would show nothing.
  ASSERT_LT(arrival, 600) << Transcript(r);
  const long exit = FirstTime(r, "exit", "0");
  // The script's own quit comes at 800 ms and may log an exit; an earlier one would mean that the
  // held Escape had ended the menu.
  EXPECT_TRUE(exit < 0 || exit >= 800) << Transcript(r);
  const auto d = Dump(r, "after");
  ASSERT_FALSE(d.empty()) << Transcript(r);
  // The frames began only after the release at 600 ms.
  EXPECT_GE(d.at("spiderX"), 8) << Transcript(r);
  EXPECT_LE(d.at("spiderX"), 12) << Transcript(r);
}

// A scratch copy of the game folder without one file.
class FolderWithout {
 public:
  // The name joins the process id and the file name, so test processes running side by side do not
  // share a folder. Two live objects for the same file in one process would.
  explicit FolderWithout(const std::string& missing)
      : root_(fs::temp_directory_path() /
              ("menu_test_" + std::to_string(::getpid()) + "_" + fs::path(missing).filename().string())) {
    // Remains of a run that broke off have to go first, because fs::copy fails on files that
    // already exist.
    fs::remove_all(root_);
    fs::copy(GameDir(), root_, fs::copy_options::recursive);
    fs::remove(root_ / missing);
  }
  ~FolderWithout() {
    std::error_code ec;
    // The form with an error code reports a failed removal without throwing, which a destructor
    // must not do.
    fs::remove_all(root_, ec);
  }
  std::string Root() const { return root_.string(); }

 private:
  fs::path root_;
};

TEST(MenuStartUp, AMissingFileEndsTheMenuWithTheKitsMessage) {
  struct Case {
    const char* missing;
    const char* script;
  };
  // In the last script the first click opens the instructions through item 2, and the second turns
  // to the page that needs the font.
  const Case cases[] = {
      {"DATA/spider.bmp", "wait 1s\nquit\n"},
      {"DATA/butfly.bmp", "wait 1s\nquit\n"},
      {"DATA/thin2.fnt", "wait 1s\nquit\n"},
      {"DATA/SFX/optionin.wav", "wait 1s\nquit\n"},
      // Only the second instruction page needs this font.
      {"DATA/volt2.fnt",
       "wait 110ms\nmouse 150 70\nwait 40ms\nbutton left down\nwait 100ms\nbutton left up\n"
       "wait 100ms\nbutton left down\nwait 100ms\nbutton left up\nwait 1s\nquit\n"},
  };
  for (const Case& c : cases) {
    const FolderWithout folder(c.missing);
    const kit::HeadlessResult r = RunMenu(c.script, folder.Root());
    EXPECT_EQ(r.status, 1) << c.missing << "\n" << Transcript(r);
    EXPECT_NE(r.errorOut.find("\nFile: " + (fs::path(folder.Root()) / c.missing).string() + "\n"),
              std::string::npos)
        << c.missing << "\n" << Transcript(r);
    EXPECT_FALSE(Events(r, "text").empty()) << c.missing << "\n" << Transcript(r);
    EXPECT_TRUE(Events(r, "start").empty()) << c.missing;
  }
}

// A font file that ends before its height byte loads as far as it goes.
TEST(MenuStartUp, AFontWithoutItsHeightByteStartsTheMenu) {
  const FolderWithout folder("DATA/thin2.fnt");
  std::ifstream in(fs::path(GameDir()) / "DATA/thin2.fnt", std::ios::binary);
  std::string font(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(font.size(), 2305u);
  font.pop_back();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the menu reads it.
  std::ofstream(fs::path(folder.Root()) / "DATA/thin2.fnt", std::ios::binary) << font;
  const kit::HeadlessResult r = RunMenu("wait 1s\ndump started\nquit\n", folder.Root());
  EXPECT_EQ(r.status, 0) << Transcript(r);
  EXPECT_EQ(r.errorOut, "") << Transcript(r);
  EXPECT_FALSE(Dump(r, "started").empty()) << Transcript(r);
}

// A machine without a mouse driver: the menu cannot run, and says why.
void MenuWithoutMouse(kit::Kit& kit) {
  kit::KitAccess::Machine(kit).mousePresent = false;
  menu::StartMenu(kit);
}

TEST(MenuStartUp, NoMouseEndsTheMenuNamingTheMouse) {
  const kit::ProgramEntry programs[] = {{"menu", MenuWithoutMouse}};
  kit::HeadlessOptions options;
  options.root = GameDir();
  options.script = "wait 1s\nquit\n";
  const kit::HeadlessResult r = kit::RunHeadless("menu", programs, options);
  EXPECT_EQ(r.status, 1) << Transcript(r);
  EXPECT_NE(r.errorOut.find("Mouse not found"), std::string::npos) << Transcript(r);
  EXPECT_EQ(CountEvents(r, "text", "Mouse not found"), 1) << Transcript(r);
}

}  // namespace
}  // namespace menu_test
