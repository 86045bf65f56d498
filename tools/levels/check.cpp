// check: a line for each fault of a file, then its summary line.
#include <algorithm>
#include <cstdio>

#include "tools/levels/commands.h"
#include "tools/levels/level_files.h"
#include "tools/mkdata/level_check.h"

namespace levels {
namespace {

// Gives the opening of a cell's fault, such as "column 3, row 0", with the numbers as the cell
// holds them.
std::string Place(const mkdata::Cell& cell) {
  return "column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row);
}

// What differs from the file the editor writes. The game reads such a file
// all the same; cells the data does not reach read as empty.
std::vector<std::string> FormFaults(const LevelFile& level) {
  std::vector<std::string> faults;
  const std::vector<uint8_t>& bytes = level.bytes;
  // Each difference is added to the list and the tests go on, so one pass names them all.
  if (bytes.size() != static_cast<size_t>(level_file::kFileSize))
    faults.push_back("the file is " + std::to_string(bytes.size()) + " bytes, not " +
                     std::to_string(level_file::kFileSize));
  if (bytes[0] != 0xFD) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", bytes[0]);
    faults.push_back(std::string("its first byte is ") + hex + ", not the signature 0xFD");
  }
  // The length is stored low byte first: 0x40 then 0x01 gives 320.
  const int declared = bytes[5] | bytes[6] << 8;
  if (declared != level_file::kDataLength)
    faults.push_back("its header gives " + std::to_string(declared) + " data bytes, not " +
                     std::to_string(level_file::kDataLength));
  return faults;
}

// The file's lines; true when it has no fault.
bool Report(const LevelFile& level, std::ostream& out) {
  // Faults of form come first, then those of the bricks; nothing is printed until all the tests
  // are done.
  std::vector<std::string> faults = FormFaults(level);
  const std::vector<mkdata::Cell> outOfRange = mkdata::CellsOutOfRange(level.field);
  for (const mkdata::Cell& cell : outOfRange)
    faults.push_back(Place(cell) + ": " + std::to_string(cell.value) +
                     " is not a brick 0..7 (the game reads it as empty)");
  const int hits = mkdata::HitsNeeded(level.field);
  if (hits == 0) faults.push_back("no breakable brick 1..6: the level ends as it starts");
  const std::vector<mkdata::Cell> sealed = mkdata::SealedBricks(level.field);
  for (const mkdata::Cell& cell : sealed)
    faults.push_back(Place(cell) + ": the brick " + std::to_string(cell.value) +
                     " can never be hit: grey bricks shut it off from the field below");
  for (const std::string& fault : faults) out << level.path << ": " << fault << '\n';
  // The verdict rests on the whole list of faults, so a file with the wrong size is faulty even
  // when the counts in this line show nothing wrong.
  out << level.path << ": hits needed " << hits << ", values out of range " << outOfRange.size()
      << ", bricks out of reach " << sealed.size() << ": " << (faults.empty() ? "ok" : "faulty")
      << '\n';
  return faults.empty();
}

}  // namespace

int Check(Arguments args, std::ostream& out, std::ostream& err) {
  // Thrown outside the loop's try, so a call without files ends here and reaches the caller as an
  // exception.
  if (args.empty()) throw ToolError(kBadInput, "usage: voltrane-levels check FILE...");
  // Keeps the worst result: 0 while the files are ok, 1 once one is faulty, or a read error's
  // status if that is higher. A good file later on does not lower it.
  int status = 0;
  for (const std::string& path : args) {
    try {
      if (!Report(ReadLevelFile(path), out)) status = std::max(status, 1);
    } catch (const ToolError& error) {
      // A file that cannot be read is reported on err, apart from the reports, and the files after
      // it are still checked.
      err << "voltrane-levels: " << error.what() << '\n';
      status = std::max(status, error.status);
    }
  }
  return status;
}

}  // namespace levels
