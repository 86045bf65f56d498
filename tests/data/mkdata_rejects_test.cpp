// mkdata refuses malformed sources with the file, the line and the reason,
// exits with status 1 and leaves no output behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/data/game_files.h"

namespace {

namespace fs = std::filesystem;

// Runs the built mkdata tool as a separate process on small sources made up in memory, and checks
// its exit status, its messages and its output file. The Mkdata fixture gives each test its own
// temporary folder; Write puts a source there, and Run starts the tool and returns a RunResult.
// GoodFont and Grid build valid text with room for one chosen fault, so a refusal can be traced to
// that fault. The tool must have been built before these tests run.
struct RunResult {
  int status = -1;
  std::string errors;
};

class Mkdata : public ::testing::Test {
 protected:
  // The process id and the test name keep folders apart when several tests run at the same time.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("mkdata_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    fs::path path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  RunResult Run(const std::string& kind, const std::string& source, const std::string& output) {
    std::string tool = data_test::BinaryDir() + "/tools/mkdata/mkdata";
    std::string errors = (dir_ / "errors.txt").string();
    // The quotes keep paths with spaces in one piece. The redirection starts errors.txt anew on
    // each run, so messages from an earlier run do not linger.
    std::string command = "'" + tool + "' " + kind + " '" + source + "' '" + output + "' 2>'" + errors + "'";
    RunResult result;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A tool ended by a signal gives -1,
    // which matches neither the 0 nor the 1 the tests expect.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    return result;
  }

  fs::path dir_;
};

// A font source holding every printable character, each a one-row bar.
std::string GoodFont(int badCode = -1, const std::string& badRow = "") {
  std::string text = "height 8\n";
  for (int c = 32; c <= 126; ++c) {
    text += "glyph " + std::to_string(c) + " 6\n";
    // Row 3 of badCode is swapped for badRow; the default -1 matches no character, so the font
    // stays good. The first row is five cells of ink and the others are blank.
    for (int r = 0; r < 8; ++r) text += (c == badCode && r == 3) ? badRow + "\n" : (r == 0 ? "#####...\n" : "........\n");
  }
  return text;
}

std::string Grid(int rows, const std::string& row = "111111111111") {
  std::string text;
  for (int r = 0; r < rows; ++r) text += row + "\n";
  return text;
}

TEST_F(Mkdata, MakesAGoodFontOfTheRightSize) {
  std::string out = (dir_ / "good.fnt").string();
  RunResult result = Run("font", Write("good.txt", GoodFont()), out);
  ASSERT_EQ(result.status, 0) << result.errors;
  std::vector<uint8_t> bytes = data_test::ReadBytes(out);
  // 256 characters of 8 row bytes make 2048, then come 256 widths and one height: 2305.
  ASSERT_EQ(bytes.size(), 2305u);
  // The leftmost cell is the highest bit, so "#####..." is 11111000, or 0xF8.
  EXPECT_EQ(bytes[8 * 'A'], 0xF8);
  EXPECT_EQ(bytes[2048 + 'A'], 6);
  EXPECT_EQ(bytes[2304], 8);
}

TEST_F(Mkdata, RejectsMalformedSources) {
  // Line numbers count every line of the file, comments and blanks included.
  const int rowOfA = 2 + ('A' - 32) * 9 + 1 + 3;  // "height", 33 glyphs before, header, row 3
  // A 1 boxed in by 7s on all four sides, in row 3.
  std::string sealed = "000000000000\n" + Grid(1, "777000000000") + "717000000000\n" + Grid(1, "777000000000") +
           Grid(12, "000000000000");
  // 12 + 1 + 3 rows make the required 16, so the short row is the sole fault.
  std::string row13 = Grid(12) + "1111111111\n" + Grid(3);
  struct Case {
    const char* what;
    const char* kind;
    std::string source;
    std::string expect;  // in the message, after "FILE:"
  };
  // For 'A', code 65, rowOfA is 2 + 33 * 9 + 1 + 3 = 303. Expectations that begin with a number
  // pin the reported line; those without one concern the source as a whole. The sound figures
  // follow from the sources: two voices of 0.7 add up to 1.40, and 3 seconds at 22050 make 66150
  // bytes.
  const Case cases[] = {
      {"glyph row too short", "font", GoodFont('A', "###"), std::to_string(rowOfA) + ": a glyph row has 8 cells, this one has 3"},
      {"glyph row too long", "font", GoodFont('A', "#########"), std::to_string(rowOfA) + ": a glyph row has 8 cells, this one has 9"},
      {"glyph cell not # or .", "font", GoodFont('A', "##x....."), std::to_string(rowOfA) + ": a glyph cell is '#' or '.', not 'x'"},
      {"printable character missing", "font", "height 8\n", "printable character 32 has no glyph"},
      {"height out of range", "font", "height 9\n", "1: height must be one number from 1 to 8"},
      {"digit outside 0..7", "level", Grid(5) + "111118111111\n" + Grid(10), "6: a cell is a digit 0..7, not '8'"},
      {"too few rows", "level", Grid(15), "15: a level has 16 rows, this one has 15"},
      {"too many rows", "level", Grid(17), "17: a level has 16 rows; this is row 17"},
      {"row of the wrong length", "level", row13, "13: a row has 12 digits, this one has 10"},
      {"brick sealed in by 7s", "level", sealed, "the brick at column 2, row 3 is walled in by 7s"},
      {"no breakable brick", "level", Grid(2, "777777777777") + Grid(14, "000000000000"), "the level has no breakable brick"},
      {"voices clip", "sound", "rate 22050\nlength 0.1\ntone at=0 len=0.1 freq=440 amp=0.7\ntone at=0 len=0.1 freq=440 amp=0.7\n",
       "3: the voices clip: they add up to 1.40"},
      {"voice amp above 1", "sound", "rate 22050\nlength 0.1\ntone at=0 len=0.1 amp=1.5\n", "3: amp above 1 clips on its own"},
      {"too long for a sound slot", "sound", "rate 22050\nlength 3.0\ntone at=0 len=3.0 amp=0.5\n", "66150 bytes, above the 65535"},
      {"rate too high", "sound", "rate 44100\nlength 0.1\ntone at=0 len=0.1 amp=0.5\n", "1: rate is one number from 4000 to 23000"},
      {"voice past the end", "sound", "rate 22050\nlength 0.1\ntone at=0.05 len=0.1 amp=0.5\n", "3: the voice runs past the sound's length"},
      {"voice far past the end", "sound", "rate 22050\nlength 0.1\ntone at=1e300 len=0.1 amp=0.5\n", "3: the voice runs past the sound's length"},
      {"time not finite", "sound", "rate 22050\nlength 0.1\ntone at=inf len=0.1 amp=0.5\n", "3: 'at' needs a number, not 'inf'"},
      {"length beyond reason", "sound", "rate 22050\nlength 1e12\n", "2: length is one number of seconds"},
      {"unknown wave", "sound", "rate 22050\nlength 0.1\ntone at=0 len=0.1 wave=organ\n", "3: unknown wave 'organ'"},
      {"settings not a number", "settings", "fast\n", "1: not a single number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string source = Write("case.txt", c.source);
    std::string out = (dir_ / "case.out").string();
    RunResult result = Run(c.kind, source, out);
    EXPECT_EQ(result.status, 1) << result.errors;
    // The file name and the reason are looked for separately, since some messages have no line
    // number between them.
    EXPECT_NE(result.errors.find(source + ":"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(c.expect), std::string::npos) << result.errors;
    // The cases share one output name, so a file left by one case would also fail the cases after
    // it.
    EXPECT_FALSE(fs::exists(out)) << "a refused source left an output";
  }
}

TEST_F(Mkdata, RejectsCreaturesWhoseFramesDisagreeOnTheSharedColumn) {
  Write("palette.txt", "colour x 20 10 20 30\n");
  std::string frame0, frame1;
  for (int r = 0; r < 17; ++r) {
    // Frames are 17 wide and share a column: the last of frame 0 is the first of frame 1. Frame 0
    // has ink there in row 4 alone, frame 1 in every row, so they already differ in row 0.
    frame0 += std::string(16, '.') + (r == 4 ? "x" : ".") + "\n";
    frame1 += std::string(8, 'x') + std::string(9, '.') + "\n";
  }
  std::string source = Write("creature.txt", "palette palette.txt\nframe 0\n" + frame0 + "frame 1\n" + frame1);
  RunResult result = Run("bitmap", source, (dir_ / "creature.bmp").string());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find(source + ":21: the frames disagree in the column they share"), std::string::npos)
      << result.errors;

  std::string unknown = Write("unknown.txt", "palette palette.txt\nframe 0\n" + std::string("q") + frame0.substr(1));
  result = Run("bitmap", unknown, (dir_ / "unknown.bmp").string());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find(unknown + ":3: key 'q' is not in the palette"), std::string::npos) << result.errors;
}

}  // namespace
