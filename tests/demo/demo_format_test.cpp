// The demo's text: every record reads back as written, times to the bit,
// and a file that is not a good demo is refused with its line and reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/demo_format.h"
#include "platform/types.h"

namespace {

using kit::DemoKind;
using kit::DemoRecord;

// Tests the demo format at two levels: single records turned into lines and back, and whole files
// with their header. SampleRecords supplies a broad set of records for the round trip, with values
// chosen to strain the number and text formats, and SameRecord compares the results. The wait
// tests check that a time survives the trip from the host to the kit, to the text and back. The
// last tests give damaged lines and files to the parsers and compare the reasons they return. Wait
// makes a record that is late by the given microseconds and has no input.
DemoRecord Wait(int64_t late) {
  DemoRecord r;
  r.lateMicros = late;
  return r;
}

// The record r is reused, so r = {} between entries matters: without it, input or text from one
// record would leak into the next. push_back copies, so later changes do not reach stored records.
std::vector<DemoRecord> SampleRecords() {
  std::vector<DemoRecord> records;
  DemoRecord r;
  r.kind = DemoKind::kProgram;
  r.name = "voltrane";
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kNow;
  r.time = 61.121428571428574;
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kHeld;
  // Keys sit in a fixed array with a separate count, so each addition must raise keyCount along
  // with writing the entry.
  r.input.keys[r.input.keyCount++] = {1, true};
  r.input.left = 1;
  records.push_back(r);
  r = Wait(523);
  r.input.keys[r.input.keyCount++] = {57, true};
  r.input.keys[r.input.keyCount++] = {72, false};
  r.input.typedChanged = true;
  r.input.typedKeys.push_back({'p', 25});
  r.input.typedKeys.push_back({27, 1});
  r.input.moved = true;
  r.input.mouseX = 160;
  r.input.mouseY = -3;
  r.input.fractionChanged = true;
  // The sum is 0.30000000000000004 as a double; printing fewer than 17 digits would read back as a
  // different value.
  r.input.mouseSubX = 0.1 + 0.2;  // no short decimal
  r.input.mouseSubY = -1e-300;  // long in fixed notation
  r.input.left = 0;
  r.input.right = 1;
  r.input.rangeChanged = true;
  r.input.mouseMinX = 6;
  r.input.mouseMaxX = 280;
  r.input.mouseMaxY = 199;
  records.push_back(r);
  r = {};
  r.exact = true;
  // This is the next double after 3, so a single lost bit shows up.
  r.time = 3.0000000000000004;
  // The flag is set while the list stays empty, which must read back as "the typed keys are now
  // none" and not as "unchanged".
  r.input.typedChanged = true;  // emptied
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kCheck;
  r.milliseconds = 62001;
  r.hash = 0x0a85278e;
  records.push_back(r);
  for (const int code : {0, int{kit::kErrOpenFile}, int{kit::kErrReadFile}}) {
    r = {};
    r.kind = DemoKind::kFile;
    r.name = "DATA\\SFX\\click.wav";
    r.code = code;
    // A file that was read carries a checksum, here the largest 32-bit value; a failed one carries
    // its error code and a checksum of 0.
    r.hash = code == 0 ? 0xffffffffu : 0;
    records.push_back(r);
  }
  r = {};
  r.kind = DemoKind::kSave;
  r.name = "level.dat";
  records.push_back(r);
  r.kind = DemoKind::kExists;
  r.name = "menu";
  r.yes = true;
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kPlace;
  r.yes = true;
  r.name = "level.dat";
  // Fields are separated by spaces and '%' starts an escape, so spaces, the percent sign, quotes,
  // the tab and non-ASCII bytes must all come back unchanged from one line.
  r.text = "/home/me/my games/100% \"voltrane\"\t\xc3\xa9/level.dat";
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kAudio;
  r.code = kit::kErrDspReset;
  r.text = "No audio device: (to run without sound, set SDL_AUDIODRIVER=dummy)";
  records.push_back(r);
  r.code = kit::kErrDspReset;
  // A failure without an explanation must stay distinct from success, which is the record after
  // it.
  r.text = "";
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kAudio;
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kEnd;
  r.time = 365 * 86400.0;  // the latest a demo holds
  records.push_back(r);
  // This is 86400000000 microseconds. The refusal test below uses one more, so the two together
  // fix the limit.
  r = Wait(int64_t{86400} * 1'000'000);  // the latest a wait comes back
  records.push_back(r);
  r = {};
  r.kind = DemoKind::kExit;
  r.code = 1;
  records.push_back(r);
  return records;
}

// The time is compared as bytes, because == would treat 0.0 and -0.0 as equal. A field added to
// DemoRecord must be added here too, or the round trip will not notice its loss.
bool SameRecord(const DemoRecord& a, const DemoRecord& b) {
  return a.kind == b.kind && a.exact == b.exact && a.lateMicros == b.lateMicros &&
         std::memcmp(&a.time, &b.time, sizeof a.time) == 0 && a.input == b.input &&
         a.milliseconds == b.milliseconds && a.hash == b.hash && a.code == b.code &&
         a.yes == b.yes && a.name == b.name && a.text == b.text;
}

TEST(DemoFormat, EveryRecordReadsBackAsWrittenOnOneLine) {
  for (const DemoRecord& record : SampleRecords()) {
    std::string line;
    kit::FormatRecord(record, line);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    // ParseRecord takes a line without its ending, and a newline left inside would split the
    // record in two when a file is read.
    line.pop_back();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    DemoRecord read;
    std::string reason;
    ASSERT_TRUE(kit::ParseRecord(line, read, reason)) << line << ": " << reason;
    EXPECT_TRUE(SameRecord(record, read)) << line;
  }
}

TEST(DemoFormat, WaitsAreShortAndReadable) {
  DemoRecord r = Wait(0);
  std::string line;
  kit::FormatRecord(r, line);
  EXPECT_EQ(line, "0\n");
  r = Wait(523);
  r.input.moved = true;
  r.input.mouseX = 160;
  r.input.mouseY = 100;
  r.input.keys[r.input.keyCount++] = {57, true};
  r.input.left = 1;
  line.clear();
  kit::FormatRecord(r, line);
  // The order of fields is fixed by the format, not by the order of assignment: the key comes
  // before the mouse although the mouse was set first.
  EXPECT_EQ(line, "523 +57 m160,100 L1\n");
}

// Whatever the host's clock gives, the kit gets a time that the demo holds
// exactly, not before the host's, and at most a microsecond after it.
TEST(DemoFormat, WaitTimesReadBackToTheBit) {
  const double deadlines[] = {0, 1.0 / 140, 61.121428571428574, 3599.9999999, 86400 * 3.0};
  // The values cover no delay, delays below and at one microsecond, and 1e7 seconds, which is
  // beyond the day a lateness may hold yet within the year a time may hold.
  const double lateness[] = {0, 1e-12, 4e-7, 1e-6, 0.000523456789, 0.0011, 2.5, 1e7};
  for (const double deadline : deadlines) {
    for (const double late : lateness) {
      // Near 259200 doubles lie about 3e-11 apart, so adding 1e-12 gives the deadline itself and
      // the equality check below applies there too.
      const double reached = deadline + late;
      DemoRecord r;
      kit::SetWaitTime(r, deadline, reached);
      const double kitTime = kit::WaitTime(r, deadline);
      EXPECT_GE(kitTime, reached) << deadline << " + " << late;
      // Besides the microsecond for rounding up, the limit grows with the time itself to allow for
      // the precision of a double.
      EXPECT_LE(kitTime - reached, 1e-6 + std::abs(reached) * 1e-15) << deadline << " + " << late;
      if (reached == deadline) {
        EXPECT_EQ(kitTime, deadline);
      }
      std::string line;
      kit::FormatRecord(r, line);
      line.pop_back();
      DemoRecord read;
      std::string reason;
      ASSERT_TRUE(kit::ParseRecord(line, read, reason)) << line << ": " << reason;
      const double replayed = kit::WaitTime(read, deadline);
      // The replay works out its time from the parsed record and the same deadline; a single
      // differing bit could send it down another path than the recording.
      EXPECT_EQ(std::memcmp(&replayed, &kitTime, sizeof kitTime), 0) << line;
    }
    // A wait that input ended early keeps its own time.
    const double early = deadline * 0.75 + 0.001;
    // A deadline of 0 gives 0.001, which is not early, so it is skipped; 1/140 gives about 0.0064
    // and is tested.
    if (early < deadline) {
      DemoRecord r;
      kit::SetWaitTime(r, deadline, early);
      // A lateness counts forward from the deadline, so an earlier time has to be stored as
      // itself.
      EXPECT_TRUE(r.exact);
      EXPECT_EQ(kit::WaitTime(r, deadline), early);
    }
  }
}

TEST(DemoFormat, DamagedLinesAreRefusedWithTheirReason) {
  // Many lines sit one step past a limit: 31536000.000001 is just over a year, 4294967296 is 2 to
  // the 32nd, and 86400 is one past the last second of a day. The long word is cut after 60
  // characters, 7 of "unknown" and 53 of 'x'. A line that starts with a digit is taken as a wait,
  // which is why "52x3" is a bad time but "-5" an unknown record.
  const struct {
    std::string line;
    std::string reason;
  } cases[] = {
      {"", "an empty line"},
      {"523  m1,2", "a stray space"},
      {"523 ", "a stray space"},
      {"hello 1", "unknown record 'hello'"},
      {"52x3", "bad time '52x3'"},
      {"-5", "unknown record '-5'"},
      {"@", "bad time '@'"},
      {"@nan", "bad time '@nan'"},
      {"@inf", "bad time '@inf'"},
      {"@-1", "bad time '@-1'"},
      {"@1e300", "bad time '@1e300'"},
      // Past a year, or a day late: no recording holds that.
      {"@999999999", "bad time '@999999999' (a time from 0 to a year, in seconds)"},
      {"@31536000.000001", "bad time '@31536000.000001'"},
      {"86400000001", "bad time '86400000001' (microseconds late, a day at most)"},
      {"end 31536001", "bad time '31536001'"},
      {"check 31536000001 01234567", "bad time '31536000001'"},
      // Outside text is quoted with its control bytes shown and cut short.
      {"\x1b]0;TITLE\x07\x1b[2J", "unknown record '\\x1B]0;TITLE\\x07\\x1B[2J'"},
      {"unknown" + std::string(1 << 20, 'x'), "unknown record 'unknown" + std::string(53, 'x') + "…'"},
      {"1 m160", "bad input field 'm160'"},
      {"1 m1,2,3", "bad input field 'm1,2,3'"},
      {"1 +128", "bad input field '+128'"},
      {"1 ++1", "bad input field '++1'"},
      {"1 L2", "bad input field 'L2'"},
      {"1 t97", "bad input field 't97'"},
      {"1 t97:30,", "bad input field 't97:30,'"},
      {"1 t1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1,1:1",
       "bad input field 't1:1"},
      {"1 sinf,0", "bad input field 'sinf,0'"},
      {"1 x", "bad input field 'x'"},
      {"program", "program takes 1 field, got 0"},
      {"program a b", "program takes 1 field, got 2"},
      {"now -0.5", "bad time '-0.5'"},
      {"check 1000 12345", "bad checksum '12345'"},
      {"check 1000 1234567g", "bad checksum '1234567g'"},
      {"file DATA\\x.dat gone", "bad file hash 'gone'"},
      {"file %4", "file takes 2 fields, got 1"},
      {"file %4 missing", "bad path '%4'"},
      {"save level.dat maybe", "bad answer 'maybe'"},
      {"exists menu ok", "bad answer 'ok'"},
      {"place write a b", "bad place kind 'write'"},
      {"audio", "audio takes a code and, after a failure, why"},
      {"audio x", "bad audio code 'x'"},
      {"clock 86400", "bad time of day '86400'"},
      {"seed 4294967296", "bad seed '4294967296'"},
      {"exit one", "bad exit status 'one'"},
  };
  for (const auto& c : cases) {
    DemoRecord r;
    std::string reason;
    EXPECT_FALSE(kit::ParseRecord(c.line, r, reason)) << c.line;
    // rfind with position 0 matches at the start alone, so an expected reason may leave out the
    // end of the message but not its beginning.
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << c.line << ": " << reason;
  }
}

std::string Header() { return "voltrane-demo 1\nclock 43200\nseed 7\n"; }

TEST(DemoFile, ReadsTheHeaderAndEveryWholeRecord) {
  kit::Demo demo;
  std::string error;
  // The text mixes line endings and stops in the middle of a record: "\r\n" must lose its '\r',
  // and the final "12" has no newline.
  ASSERT_TRUE(kit::ReadDemo(Header() + "program menu\r\nnow 0\n0 m1,2\n12", demo, error)) << error;
  EXPECT_EQ(demo.clock, 43200);
  EXPECT_EQ(demo.seed, 7u);
  // The last line lost its end: cut short as it was written, so left out.
  ASSERT_EQ(demo.size(), 3u);
  EXPECT_EQ(demo.Record(0), "program menu");
  EXPECT_EQ(demo.Record(2), "0 m1,2");
  EXPECT_EQ(demo.LineOf(2), 6);
}

TEST(DemoFile, RefusesWhatIsNoDemoThisGameReads) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "demo line 1: not a demo (it is empty)"},
      {"wait 1s\nshot a.png\n", "demo line 1: not a demo (a demo starts with 'voltrane-demo 2')"},
      {std::string("\x89PNG\r\n\x1a\n", 8), "demo line 1: not a demo"},
      {"voltrane-demo 3\nclock 0\nseed 1\n",
       "demo line 1: a demo of version 3, newer than this game reads (2)"},
      {"voltrane-demo x\n", "demo line 1: bad version 'x'"},
      {"voltrane-demo 1\n", "demo line 2: the demo ends before its clock and seed"},
      {"voltrane-demo 1\nseed 1\nclock 0\n", "demo line 2: the second line gives the clock"},
      {"voltrane-demo 1\nclock 0\nnow 0\n", "demo line 3: the third line gives the seed"},
      {Header() + "program menu\nnow 0\n0\n0 m5\n0\n", "demo line 7: bad input field 'm5'"},
      {Header() + "seed 2\n", "demo line 4: the clock and seed come once, on lines 2 and 3"},
  };
  for (const auto& c : cases) {
    // A new demo and error for each case keep one refusal from colouring the next.
    kit::Demo demo;
    std::string error;
    EXPECT_FALSE(kit::ReadDemo(c.text, demo, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
