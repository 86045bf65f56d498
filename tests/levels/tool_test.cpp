// voltrane-levels run as a level maker runs it: its output, its files and
// its exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/level_file.h"
#include "tests/data/game_files.h"
#include "tests/host/program_run.h"
#include "tools/mkdata/source_text.h"

namespace {

namespace fs = std::filesystem;

// The variable names the root of the source tree; without it the tests expect to be started from
// there.
std::string SourceDir() {
  const char* dir = std::getenv("VOLTRANE_SOURCE_DIR");
  return dir ? dir : ".";
}

// Absolute: the tool runs in a folder of the test's own.
std::string ShippedLevel(int n) {
  return fs::absolute(data_test::GameDir() + "/DATA/LEVELS/vol" + std::to_string(n) + ".dat")
      .string();
}

// Gives count copies of one row, each ended by a line break, to build level texts of a chosen
// height.
std::string Rows(int count, const std::string& row) {
  std::string text;
  for (int r = 0; r < count; ++r) text += row + "\n";
  return text;
}

// A 1 boxed in by grey bricks on all four sides, in row 3.
const std::string kSealedGrid = Rows(1, "000000000000") +
                                "077700000000\n071700000000\n077700000000\n" +
                                Rows(12, "000000000000");

// Gives each test a folder of its own for input and output files and runs the real program on
// them. Tests prepare files with Write or WriteLevel, call Run, then look at the exit status, the
// two output streams and the files left behind.
class LevelTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep tests that run at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("levels_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "work");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Returns the full path, so a call can stand directly in an argument list. Any folder within the
  // name must exist already, as the stream does not create one.
  std::string Write(const std::string& name, std::string_view bytes) const {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the tool reads it.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }
  std::string WriteLevel(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // Takes the arguments without the program's name, which is put in front here. That path is made
  // absolute because the tool does not run in the folder the tests were started from.
  program_run::Result Run(std::vector<std::string> args) const {
    args.insert(args.begin(),
                fs::absolute(data_test::BinaryDir() + "/tools/levels/voltrane-levels").string());
    return program_run::Execute(args, program_run::Environment({}), dir_, dir_ / "work");
  }

  fs::path dir_;
};

// Goes round in a circle: the shipped file is shown as text, the text is compared with the level's
// source, and the text is made into a file again that must equal the shipped one byte for byte.
TEST_F(LevelTool, ShowAndMakeGiveBackEveryShippedLevel) {
  const std::string source = SourceDir() + "/data/levels/";
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("vol" + std::to_string(n));
    const program_run::Result shown = Run({"show", ShippedLevel(n)});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Rebuilt from the parsed lines, each with one line break, as that is the form the tool
    // prints.
    std::string expected;
    for (const auto& line :
         mkdata::ReadSourceText(source + "vol" + std::to_string(n) + ".txt").lines)
      expected += line.text + "\n";
    EXPECT_EQ(shown.out, expected);
    const std::string text = Write("shown.txt", shown.out);
    const program_run::Result made = Run({"make", text, Path("made.dat")});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(data_test::ReadBytes(Path("made.dat")), data_test::ReadBytes(ShippedLevel(n)));
  }
}

TEST_F(LevelTool, LinkGoesToTheFragmentAndBack) {
  for (int n : {1, 9, 20}) {
    const program_run::Result link = Run({"link", ShippedLevel(n)});
    ASSERT_EQ(link.status, 0) << link.err;
    ASSERT_TRUE(link.out.starts_with("#level=") && link.out.ends_with("\n")) << link.out;
    // Drops the line break, which belongs to the output and not to the link.
    const std::string fragment = link.out.substr(0, link.out.size() - 1);
    // The prefix #level= is 7 characters long, so substr(7) leaves the bare link.
    for (const std::string& given :
         {fragment, fragment.substr(7), "http://127.0.0.1:8080/" + fragment}) {
      // Without this, a file left from the form tried before could pass as the result of this one.
      fs::remove(Path("back.dat"));
      const program_run::Result back = Run({"link", given, Path("back.dat")});
      ASSERT_EQ(back.status, 0) << back.err;
      EXPECT_EQ(data_test::ReadBytes(Path("back.dat")), data_test::ReadBytes(ShippedLevel(n)))
          << given;
    }
  }
}

TEST_F(LevelTool, CheckPassesTheShippedLevelsAndNamesEachFault) {
  // All twenty files go to one run, which also shows that the command takes a list.
  std::vector<std::string> all = {"check"};
  for (int n = 1; n <= 20; ++n) all.push_back(ShippedLevel(n));
  const program_run::Result shipped = Run(all);
  EXPECT_EQ(shipped.status, 0) << shipped.out << shipped.err;
  // Level 1 has four rows of 1s and one of 2s, 12 bricks each: 4 * 12 * 1 + 12 * 2 = 72 hits.
  EXPECT_NE(shipped.out.find(
                "vol1.dat: hits needed 72, values out of range 0, bricks out of reach 0: ok"),
            std::string::npos)
      << shipped.out;

  // The make command accepts a grid with a sealed brick and ends with 0; reporting it is left to
  // check.
  ASSERT_EQ(Run({"make", Write("sealed.txt", kSealedGrid), Path("sealed.dat")}).status, 0);
  // The 1 in the bottom row gives the level one breakable brick, so the expected count is 1 hit
  // and the 9 adds nothing to it.
  level_file::Field odd{};
  odd[level_file::CellIndex(5, 1)] = 9;
  odd[level_file::CellIndex(1, 16)] = 1;
  std::vector<uint8_t> truncated = data_test::ReadBytes(ShippedLevel(2));
  truncated.resize(400);
  std::vector<uint8_t> unsigned_ = data_test::ReadBytes(ShippedLevel(2));
  unsigned_[0] = 0;
  // A single 7 is a valid value but can never be broken, so this level has nothing to hit.
  level_file::Field grey{};
  grey[level_file::CellIndex(1, 1)] = 7;
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"a brick walled in by grey ones",
       Path("sealed.dat"),
       {"column 3, row 3: the brick 1 can never be hit",
        "hits needed 1, values out of range 0, bricks out of reach 1: faulty"}},
      {"a value out of range",
       WriteLevel("odd.dat", level_file::Encode(odd)),
       {"column 5, row 1: 9 is not a brick 0..7 (the game reads it as empty)",
        "hits needed 1, values out of range 1"}},
      {"a file cut short",
       WriteLevel("short.dat", truncated),
       {"the file is 400 bytes, not 817", ": faulty"}},
      {"another signature",
       WriteLevel("unsigned.dat", unsigned_),
       {"its first byte is 0x00, not the signature 0xFD"}},
      {"grey bricks alone",
       WriteLevel("grey.dat", level_file::Encode(grey)),
       {"no breakable brick 1..6", "hits needed 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sound file comes first and the faulty one second: the status must be 1 for the whole
    // run, and both files must still get their line.
    const program_run::Result result = Run({"check", ShippedLevel(1), c.file});
    EXPECT_EQ(result.status, 1) << result.out << result.err;
    EXPECT_NE(result.out.find(c.file + ": "), std::string::npos) << result.out;
    for (const std::string& text : c.expect)
      EXPECT_NE(result.out.find(text), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("vol1.dat: hits needed 72"), std::string::npos)
        << "the good file is checked too";
  }
}

TEST_F(LevelTool, PicturesOfALevelAndOfASet) {
  // Reads width and height from the PNG header. The 8-byte signature and the length and type of
  // the first chunk, 4 bytes each, put the width at byte 16 and the height at byte 20, both with
  // the highest byte first.
  const auto size = [](const std::vector<uint8_t>& png) {
    const auto word = [&](size_t at) {
      return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    return std::pair(word(16), word(20));
  };
  ASSERT_EQ(Run({"png", ShippedLevel(5), Path("five.png")}).status, 0);
  const std::vector<uint8_t> five = data_test::ReadBytes(Path("five.png"));
  // The size is read from bytes 16 to 23, so a shorter file has to stop the test here.
  ASSERT_GT(five.size(), 24u);
  EXPECT_EQ(size(five), std::pair(195, 186));
  ASSERT_EQ(Run({"png", ShippedLevel(6), Path("six.png")}).status, 0);
  EXPECT_NE(data_test::ReadBytes(Path("six.png")), five) << "two levels, one picture";

  fs::create_directories(dir_ / "set");
  fs::copy_file(ShippedLevel(1), dir_ / "set/vol1.dat");
  fs::copy_file(ShippedLevel(20), dir_ / "set/vol20.dat");
  const program_run::Result sheet = Run({"sheet", Path("set"), Path("sheet.png")});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  // The sheet has 5 by 4 places, 1023 by 832 pixels, which is room for all twenty levels although
  // this set holds only two.
  EXPECT_EQ(size(data_test::ReadBytes(Path("sheet.png"))), std::pair(8 + 5 * 203, 8 + 4 * 206));
}

// Status 2 stands for input the tool cannot use, with the reason on standard error. It differs
// from the 1 that check gives for a level it could read but found faulty.
TEST_F(LevelTool, BadInputIsRefusedWithStatusTwoAndWhatIsWrong) {
  const std::string good = ShippedLevel(1);
  // Keeps the 7 characters of the prefix and the 98 of the link, without the line break after
  // them.
  const std::string link = Run({"link", good}).out.substr(0, 7 + 98);
  std::string changed = link;
  // Index 50 counts the prefix too, so this is character 44 of the link. The replacement is sure
  // to differ from what was there.
  changed[50] = changed[50] == 'A' ? 'B' : 'A';
  level_file::Field odd{};
  odd[level_file::CellIndex(5, 1)] = 9;
  const std::string oddFile = WriteLevel("odd.dat", level_file::Encode(odd));
  fs::create_directories(dir_ / "folder");
  fs::create_directories(dir_ / "emptyset");
  fs::create_directories(dir_ / "badset");
  // Three bytes are less than the 7-byte header. The sound vol1.dat beside it shows that one
  // broken level is enough to refuse the set.
  Write("badset/vol3.dat", "abc");
  fs::copy_file(good, dir_ / "badset/vol1.dat");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string expect;  // in the message on standard error
  };
  const Case cases[] = {
      {"no command", {}, "usage: voltrane-levels COMMAND"},
      {"unknown command", {"draw", good}, "unknown command 'draw'"},
      {"a missing argument", {"show"}, "usage: voltrane-levels show FILE"},
      {"one argument too many",
       {"png", good, Path("out.png"), "x"},
       "usage: voltrane-levels png FILE OUT"},
      {"check with no file", {"check"}, "usage: voltrane-levels check FILE..."},
      {"a missing file", {"show", Path("missing.dat")}, Path("missing.dat") + ": File not found"},
      {"a folder", {"show", Path("folder")}, Path("folder") + ": is a folder, not a file"},
      {"an empty file",
       {"show", Write("empty.dat", "")},
       "empty.dat: Input past end of file: a level file begins with a 7-byte header, this file has "
       "0 bytes"},
      {"a header cut short",
       {"link", Write("six.dat", "\xFD\0\0\0\0\x2A")},
       "six.dat: Input past end of file"},
      {"a value no brick has, shown",
       {"show", oddFile},
       oddFile + ": column 5, row 1 holds 9, not a brick 0..7"},
      {"a value no brick has, linked", {"link", oddFile}, oddFile + ": column 5, row 1 holds 9"},
      {"a value no brick has, drawn",
       {"png", oddFile, Path("out.png")},
       oddFile + ": column 5, row 1 holds 9"},
      {"a digit no brick has",
       {"make",
        Write("eight.txt", Rows(5, "111111111111") + "111118111111\n" + Rows(10, "000000000000")),
        Path("out.dat")},
       "eight.txt:6: a cell is a digit 0..7, not '8'"},
      {"a row too few",
       {"make", Write("fifteen.txt", Rows(15, "000000000000")), Path("out.dat")},
       "fifteen.txt:15: a level has 16 rows, this one has 15"},
      {"a missing text", {"make", Path("none.txt"), Path("out.dat")}, "none.txt: File not found"},
      {"a link cut short",
       {"link", link.substr(0, 60), Path("out.dat")},
       "link: a level link has 98 characters after #level=, this one has 53"},
      {"a link changed",
       {"link", changed, Path("out.dat")},
       "link: the link's check character does not match"},
      {"a file given as the link",
       {"link", good, Path("out.dat")},
       "(" + good + " is a file: link FILE prints its link)"},
      {"a link without its output", {"link", link}, "usage: voltrane-levels link LINK OUT"},
      {"a set that is no folder", {"sheet", good, Path("out.png")}, good + ": not a folder"},
      {"a set without levels",
       {"sheet", Path("emptyset"), Path("out.png")},
       "emptyset: holds none of vol1.dat to vol20.dat"},
      {"a set with a broken level",
       {"sheet", Path("badset"), Path("out.png")},
       "vol3.dat: Input past end of file"},
      {"check of a missing file",
       {"check", good, Path("missing.dat")},
       Path("missing.dat") + ": File not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const program_run::Result result = Run(c.args);
    EXPECT_EQ(result.status, 2) << result.err;
    EXPECT_NE(result.err.find(c.expect), std::string::npos) << result.err;
    // The cases share these two names and nothing deletes them in between, so an output left by
    // one case would also fail those after it.
    EXPECT_FALSE(fs::exists(Path("out.dat")) || fs::exists(Path("out.png")))
        << "a refused input left an output";
  }
}

// The inputs are good here and only the output's folder is absent, so the status is 1 and not the
// 2 of bad input. The tool does not create the folders itself.
TEST_F(LevelTool, AnOutputThatCannotBeWrittenIsStatusOne) {
  const std::string text = Write("one.txt", Rows(16, "111111111111"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"make", text, Path("no/such/folder/out.dat")},
        std::vector<std::string>{"png", ShippedLevel(1), Path("no/such/folder/out.png")}}) {
    const program_run::Result failed = Run(args);
    EXPECT_EQ(failed.status, 1) << args[0] << ": " << failed.err;
    // The name is cut after the dot so that one check fits both out.dat and out.png.
    EXPECT_NE(failed.err.find("no/such/folder/out."), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("cannot be written"), std::string::npos) << failed.err;
  }
}

// Help that was asked for goes to standard output with status 0, while a usage message after a
// wrong call goes to standard error with status 2.
TEST_F(LevelTool, HelpNamesEveryCommand) {
  const program_run::Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.err.empty());
  for (const char* command : {"show FILE", "make TEXT OUT", "check FILE...", "png FILE OUT",
                              "sheet DIR OUT", "link FILE", "link LINK OUT", "Exit status"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

}  // namespace
