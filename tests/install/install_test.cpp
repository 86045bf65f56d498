// cmake --install lays out a game that runs from its prefix, leaves the
// prefix as it was installed, and keeps the player's files in the player's
// own folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "apps/programs.h"
#include "common/level_file.h"
#include "platform/launch/setting_table.h"
#include "tests/host/program_run.h"

namespace {

namespace fs = std::filesystem;
using program_run::Logged;
using Settings = std::map<std::string, std::string>;

// Every entry below folder with its size, one a line.
std::string Listing(const fs::path& folder) {
  // The iterator gives entries in no fixed order, so the lines are sorted before they are joined;
  // otherwise two listings of the same folder could differ. Names and sizes are compared, not
  // contents. fs::relative resolves symbolic links, so a link is listed under the path it leads
  // to.
  std::vector<std::string> lines;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    lines.push_back(fs::relative(entry.path(), folder).string() + " " +
                    (entry.is_regular_file() ? std::to_string(entry.file_size()) : "-"));
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Writes field as a level file, making the folders above it first, since an ofstream creates the
// file but not its folders.
void WriteField(const fs::path& file, const level_file::Field& field) {
  fs::create_directories(file.parent_path());
  const std::vector<uint8_t> bytes = level_file::Encode(field);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The game's "bricks" dump line as values, row by row.
std::vector<int> Bricks(const std::string& dump) {
  // The first line that starts with "bricks " counts, and substr(7) drops that word with its
  // space. Reading ends at the first thing that is not a number. A dump without such a line gives
  // an empty vector, which fails the callers' comparisons.
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("bricks ")) continue;
    std::istringstream values(line.substr(7));
    std::vector<int> cells;
    for (int v; values >> v;) cells.push_back(v);
    return cells;
  }
  return {};
}

// One install serves the whole suite: SetUpTestSuite makes it and keeps its listing in static
// members. Each test then gets a work folder of its own, and TearDown compares the prefix with
// that listing, so a test that writes below the prefix fails itself and also the tests after it.
// Anything a test creates belongs under work.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* binary = std::getenv("VOLTRANE_BINARY_DIR");
    const char* cmake = std::getenv("VOLTRANE_CMAKE");
    ASSERT_TRUE(binary != nullptr && cmake != nullptr)
        << "VOLTRANE_BINARY_DIR or VOLTRANE_CMAKE not set";
    // The process number in the name keeps test processes that run at the same time out of each
    // other's install.
    root = fs::temp_directory_path() / ("voltrane_install_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "log");
    prefix = root / "prefix";
    const program_run::Result install =
        program_run::Execute({cmake, "--install", binary, "--prefix", prefix.string()},
                             program_run::Environment({}), root, root / "log");
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    // Filled only once the install has succeeded. A failed assertion above leaves it empty, and
    // SetUp takes that as the sign to fail the test before it runs.
    installed = Listing(prefix);
    // The commands' folder below the prefix as the build was configured
    // (games, unless set to bin for a prefix such as ~/.local).
    std::istringstream cache(program_run::ReadText(fs::path(binary) / "CMakeCache.txt"));
    // The cache holds lines of the form NAME:TYPE=value. The first equals sign ends the type, so
    // VOLTRANE_INSTALL_COMMANDS:STRING=games gives "games".
    for (std::string line; std::getline(cache, line);)
      if (line.starts_with("VOLTRANE_INSTALL_COMMANDS:STRING="))
        commandFolder = line.substr(line.find('=') + 1);
    ASSERT_FALSE(commandFolder.empty()) << "no VOLTRANE_INSTALL_COMMANDS in the build's cache";
  }
  static void TearDownTestSuite() { fs::remove_all(root); }

  void SetUp() override {
    ASSERT_FALSE(installed.empty()) << "the install failed";
    // Named after the running test. Programs run in elsewhere, apart from both the prefix and
    // home, so a file written to the current folder can be told from one written to the player's
    // folder.
    work = root / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(work / "elsewhere");
    fs::create_directories(work / "home");
  }
  void TearDown() override {
    EXPECT_EQ(Listing(prefix), installed) << "the installed game changed";
    fs::remove_all(work);
  }

  // A run from another folder, as a player with that home.
  program_run::Result Play(const fs::path& program, const std::string& script,
                           Settings settings = {}) {
    // emplace leaves a key that is already there alone, so a test's own HOME or XDG_DATA_HOME wins
    // over these defaults.
    settings.emplace("HOME", (work / "home").string());
    settings.emplace("XDG_DATA_HOME", "");
    return program_run::Run(prefix / program, work / "elsewhere", work, script, settings);
  }

  // Static because SetUpTestSuite runs before there is a fixture object; work below belongs to a
  // single test.
  static inline fs::path root, prefix;
  static inline fs::path commandFolder;  // below the prefix
  static inline std::string installed;
  fs::path work;
};

TEST_F(Installed, TheCommandsTheGameFolderAndTheDesktopEntry) {
  // canonical follows links on both sides, so equality means that the command and the program in
  // the game folder are the same file. It throws when either is missing, which fails the test too.
  EXPECT_EQ(fs::canonical(prefix / commandFolder / "voltrane"),
            fs::canonical(prefix / "lib/games/voltrane/ROUTINES/start"));
  EXPECT_EQ(fs::canonical(prefix / commandFolder / "voltrane-editor"),
            fs::canonical(prefix / "lib/games/voltrane/ROUTINES/voledit"));
  for (std::string_view program : ProgramNames())
    EXPECT_EQ(::access((prefix / "lib/games/voltrane/ROUTINES" / program).c_str(), X_OK), 0)
        << program;
  for (const char* file : {"DATA/LEVELS/vol20.dat", "DATA/voledit.fnt", "settings.cfg"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/games/voltrane" / file)) << file;
    EXPECT_TRUE(fs::is_regular_file(prefix / "lib/games/voltrane" / file))
        << file << " through the game folder";
  }
  // Every icon is a PNG of its size.
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::string png =
        program_run::ReadText(prefix / "share/icons/hicolor" / name / "apps/voltrane.png");
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 8 bytes more.
    // The width is at byte 16 and the height at 20, so 24 bytes must be there before they are
    // read.
    ASSERT_GT(png.size(), 24u) << name;
    EXPECT_EQ(png.substr(1, 3), "PNG") << name;
    // Reads four bytes, highest first, as PNG stores its numbers. The cast to uint8_t matters
    // where char is signed: the 128 icon ends its width in 0x80, which would otherwise count as
    // -128.
    const auto word = [&](size_t at) {
      return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) |
             uint8_t(png[at + 3]);
    };
    EXPECT_EQ(word(16), size) << name;
    EXPECT_EQ(word(20), size) << name;
  }
  // The desktop entry is valid and each of its commands is on the prefix's path.
  const fs::path entry = prefix / "share/applications/voltrane.desktop";
  const program_run::Result check = program_run::Execute(
      {"/usr/bin/desktop-file-validate", entry.string()}, program_run::Environment({}), work, work);
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  std::istringstream lines(program_run::ReadText(entry));
  std::vector<std::string> commands;
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("Exec=")) commands.push_back(line.substr(5));
  // Compares the whole list, so the order counts, and an argument after a command's name would
  // fail here.
  EXPECT_EQ(commands, (std::vector<std::string>{"voltrane", "voltrane-editor"}));
  for (const std::string& command : commands)
    EXPECT_EQ(::access((prefix / commandFolder / command).c_str(), X_OK), 0) << command;
  // The line breaks on both sides make this match the whole line, not the start of a longer icon
  // name.
  EXPECT_TRUE(program_run::ReadText(entry).find("\nIcon=voltrane\n") != std::string::npos);
}

// The names of the settings the kit reads: every "VOLTRANE_..." literal in platform/.
// Every setting of the launcher's table, by its variable's name.
std::set<std::string> KitSettings() {
  // Comes from the table at run time, so a row added to it must also be named in the manual page,
  // or the manual test below fails.
  std::set<std::string> names;
  for (const kit::SettingRow& row : kit::SettingTable()) names.insert(row.Variable());
  return names;
}

TEST_F(Installed, TheManualPagesTheChangelogAndTheCopyright) {
  const fs::path doc = prefix / "share/doc/voltrane";
  EXPECT_TRUE(program_run::ReadText(doc / "copyright")
                  .starts_with("Format: https://www.debian.org/doc/packaging-manuals/"
                               "copyright-format/1.0/\n"));
  const fs::path man = prefix / "share/man/man6";
  const fs::path pages[] = {man / "voltrane.6.gz", man / "voltrane-editor.6.gz",
                            man / "voltrane-levels.6.gz"};
  // Compressed as gzip -9n: no file name and no time in the header, so the
  // same text gives the same package.
  for (const fs::path& file : {pages[0], pages[1], pages[2], doc / "changelog.gz"}) {
    const std::string gz = program_run::ReadText(file);
    // A gzip file has a header of 10 bytes and a trailer of 8, so anything longer than 18 has the
    // header bytes read below.
    ASSERT_GT(gz.size(), 18u) << file;
    EXPECT_EQ(gz.substr(0, 3), "\x1f\x8b\x08") << file;
    EXPECT_EQ(gz[3] & 0x08, 0) << file << " keeps its name";
    // Built with a count because a literal of zero bytes would end at its first one.
    EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')) << file << " keeps its time";
    EXPECT_EQ(gz[8], 2) << file << " is not compressed at -9";
  }
  // Each page formats without a warning, as lintian formats it.
  const auto manual = [&](const fs::path& page, std::vector<std::string> how) {
    // The page goes last, after the options, so that it follows -l, which takes a file instead of
    // a page's name. The fixed locale keeps the output the same whatever the user's own is.
    how.insert(how.begin(), "/usr/bin/man");
    how.push_back(page.string());
    return program_run::Execute(
        how, program_run::Environment({{"LC_ALL", "C.UTF-8"}, {"MANWIDTH", "200"}}), work, work);
  };
  for (const fs::path& page : pages) {
    const program_run::Result check =
        manual(page, {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z"});
    // Formatting warnings go to stderr and need not change the exit status, so both are checked.
    EXPECT_EQ(check.status, 0) << page << ": " << check.err;
    EXPECT_EQ(check.err, "") << page;
  }
  // The game's page names every setting the kit reads.
  const program_run::Result text = manual(pages[0], {"-l"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::set<std::string> settings = KitSettings();
  // With an empty table the loop below would check nothing and pass; one known name rules that
  // out.
  EXPECT_TRUE(settings.contains("VOLTRANE_SCALE"));
  for (const std::string& setting : settings)
    EXPECT_NE(text.out.find(setting), std::string::npos) << setting << " is not in voltrane(6)";
}

TEST_F(Installed, VoltraneStartsTheIntroFromAnotherFolder) {
  // The log shows that the intro went on to start the menu. The script gives the screenshot a bare
  // name, so it lands in the current folder, elsewhere.
  const program_run::Result run =
      Play(commandFolder / "voltrane", "wait 3s\ntype x\nwait 2s\nshot menu.png\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Logged(run, "start ROUTINES\\menu.exe"));
  EXPECT_TRUE(fs::exists(work / "elsewhere/menu.png"));
}

TEST_F(Installed, TheEditorKeepsLevelDatInThePlayersFolder) {
  // Key 57 is the space bar and key 1 is Escape, which ends the run. The second script dumps the
  // state before it presses Escape, while the editor still holds the level.
  const std::string placeBrick =
      "type n\nwait 207ms\nkey 57 down\nwait 100ms\nkey 57 up\nwait 100ms\n"
      "key 1 down\nwait 500ms\n";
  const std::string loadAgain = "type y\nwait 207ms\ndump state.txt\nkey 1 down\nwait 500ms\n";
  const struct {
    const char* xdgDataHome;  // relative to the work folder when not empty
    const char* saved;        // where level.dat goes
  } cases[] = {
      {"", "home/.local/share/voltrane/level.dat"},
      {"data", "data/voltrane/level.dat"},
  };
  for (const auto& c : cases) {
    Settings settings;
    if (*c.xdgDataHome) settings["XDG_DATA_HOME"] = (work / c.xdgDataHome).string();
    const program_run::Result save = Play(commandFolder / "voltrane-editor", placeBrick, settings);
    ASSERT_EQ(save.status, 0) << c.saved << ": " << save.err;
    EXPECT_TRUE(fs::is_regular_file(work / c.saved)) << c.saved;
    EXPECT_FALSE(fs::exists(work / "elsewhere/level.dat")) << c.saved;
    // A second process, so the brick in its dump can only have come from the file the first one
    // saved. "row1 1 0 0 " is that brick in the first cell with the next two clear.
    const program_run::Result load = Play(commandFolder / "voltrane-editor", loadAgain, settings);
    ASSERT_EQ(load.status, 0) << c.saved << ": " << load.err;
    EXPECT_NE(program_run::ReadText(work / "elsewhere/state.txt").find("row1 1 0 0 "),
              std::string::npos)
        << c.saved;
  }
  // A relative XDG_DATA_HOME is no folder of the user's: the default stands.
  fs::remove_all(work / "home");
  // The home folder was removed just before, so the level.dat saved there by the first case cannot
  // pass for this run's. Here "data" is passed as it stands, where the loop made it absolute.
  const program_run::Result relative =
      Play(commandFolder / "voltrane-editor", placeBrick, {{"XDG_DATA_HOME", "data"}});
  EXPECT_EQ(relative.status, 0) << relative.err;
  EXPECT_TRUE(fs::is_regular_file(work / "home/.local/share/voltrane/level.dat"));
}

TEST_F(Installed, APlayersLevelTakesThePlaceOfTheShippedOne) {
  const std::string script = "wait 30t\ndump game.txt\n";
  // Starts the game program itself; the command of the same name leads to start, the intro.
  const program_run::Result shipped = Play("lib/games/voltrane/ROUTINES/voltrane", script);
  ASSERT_EQ(shipped.status, 0) << shipped.err;
  // Read before the second run, which dumps to the same game.txt.
  const std::vector<int> shippedBricks = Bricks(program_run::ReadText(work / "elsewhere/game.txt"));
  ASSERT_EQ(shippedBricks.size(), 192u);

  level_file::Field field{};
  // Column 5 of row 3, both counted from 1. In the dump, with 12 cells to a row, that is (3 - 1) *
  // 12 + (5 - 1) = 28, worked out below without CellIndex as a check on it.
  field[level_file::CellIndex(5, 3)] = 6;
  WriteField(work / "home/.local/share/voltrane/DATA/LEVELS/vol1.dat", field);
  const program_run::Result mine = Play("lib/games/voltrane/ROUTINES/voltrane", script);
  ASSERT_EQ(mine.status, 0) << mine.err;
  // The other 191 cells must be clear, so the player's level replaces the shipped one whole and is
  // not merged with it.
  std::vector<int> expected(192, 0);
  expected[(3 - 1) * 12 + (5 - 1)] = 6;
  EXPECT_EQ(Bricks(program_run::ReadText(work / "elsewhere/game.txt")), expected);
  // Were the shipped level the same as the player's, the check above would prove nothing.
  EXPECT_NE(shippedBricks, expected);
}

TEST_F(Installed, TheLevelToolChecksAndLinksTheInstalledLevels) {
  // Runs the installed tool in elsewhere, so the bare name mine.dat below becomes a file there and
  // not in the prefix.
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), (prefix / commandFolder / "voltrane-levels").string());
    return program_run::Execute(args, program_run::Environment({}), work / "elsewhere", work);
  };
  const fs::path level = prefix / "share/games/voltrane/DATA/LEVELS/vol1.dat";
  const program_run::Result check = run({"check", level.string()});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find(": ok\n"), std::string::npos) << check.out;
  const program_run::Result link = run({"link", level.string()});
  ASSERT_EQ(link.status, 0) << link.err;
  // The link is printed with a line break, which is cut off before it goes back as an argument.
  // Given a link and a file name, the tool writes the level out again, and the copy must match the
  // shipped file byte for byte.
  const program_run::Result back = run({"link", link.out.substr(0, link.out.size() - 1), "mine.dat"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(program_run::ReadText(work / "elsewhere/mine.dat"), program_run::ReadText(level));
}

}  // namespace
