/*
 * Each command turns its arguments into level grids and passes them on as text, a picture, a link
 * or a level file. Grids that come from level files go through ReadBricks, so the drawing and
 * encoding code meets only values 0..7. Faults found on the way leave as ToolErrors, whose status
 * becomes the exit status in main.
 */
#include "tools/levels/commands.h"

#include <filesystem>

#include "common/level_link.h"
#include "tools/levels/level_files.h"
#include "tools/levels/pictures.h"
#include "tools/mkdata/level_source.h"

namespace levels {
namespace {

void RequireCount(Arguments args, size_t count, const char* usage) {
  if (args.size() != count)
    throw ToolError(kBadInput, std::string("usage: voltrane-levels ") + usage);
}

// A level file whose grid holds bricks only.
level_file::Field ReadBricks(const std::string& path) {
  const LevelFile level = ReadLevelFile(path);
  RequireBricks(level);
  return level.field;
}

}  // namespace

void Show(Arguments args, std::ostream& out) {
  RequireCount(args, 1, "show FILE");
  out << mkdata::LevelText(ReadBricks(args[0]));
}

void Make(Arguments args) {
  RequireCount(args, 2, "make TEXT OUT");
  const std::vector<uint8_t> bytes = ReadBytes(args[0]);
  // The view borrows the storage of bytes, so bytes has to stay alive until the parsing below is
  // done.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  level_file::Field field;
  try {
    field = mkdata::ParseLevel(mkdata::ParseSourceText(args[0], text));
  } catch (const mkdata::SourceError& error) {
    // main catches ToolError alone, so a parser's SourceError is turned into one here to give a
    // message and status 2.
    throw ToolError(kBadInput, error.what());
  }
  WriteLevelFile(args[1], field);
}

void Picture(Arguments args) {
  RequireCount(args, 2, "png FILE OUT");
  WriteLevelPicture(ReadBricks(args[0]), args[1]);
}

void Sheet(Arguments args) {
  RequireCount(args, 2, "sheet DIR OUT");
  namespace fs = std::filesystem;
  const std::string& dir = args[0];
  std::error_code error;
  if (!fs::is_directory(dir, error)) throw ToolError(kBadInput, dir + ": not a folder");
  std::array<std::optional<level_file::Field>, kSetSize> set;
  bool any = false;
  for (int n = 1; n <= kSetSize; ++n) {
    const std::string path = (fs::path(dir) / ("vol" + std::to_string(n) + ".dat")).string();
    // symlink_status doesn't follow links: a link to a missing file still counts as present and is
    // reported by ReadBricks, not drawn as an empty place.
    if (!fs::exists(fs::symlink_status(path, error))) continue;
    set[n - 1] = ReadBricks(path);
    any = true;
  }
  if (!any) throw ToolError(kBadInput, dir + ": holds none of vol1.dat to vol20.dat");
  WriteSetSheet(set, args[1]);
}

void Link(Arguments args, std::ostream& out) {
  if (args.size() == 1) {
    std::error_code error;
    // A lone argument that contains the link prefix and names no existing path is taken for a link
    // without its OUT. It gets the usage text, where ReadBricks would only say that no such file
    // was found.
    if (args[0].find(level_link::kFragmentPrefix) != std::string::npos &&
        !std::filesystem::exists(args[0], error))
      throw ToolError(kBadInput,
                      "usage: voltrane-levels link LINK OUT (the level file to write is missing)");
    out << level_link::kFragmentPrefix << *level_link::Encode(ReadBricks(args[0])) << '\n';
    return;
  }
  RequireCount(args, 2, "link FILE, or link LINK OUT");
  level_file::Field field{};
  if (auto fault = level_link::Decode(args[0], field)) {
    std::error_code error;
    // Looked at only after decoding has failed, to add a hint for someone who gave two file names.
    const bool isFile = std::filesystem::is_regular_file(args[0], error);
    throw ToolError(kBadInput,
                    "link: " + *fault +
                        (isFile ? " (" + args[0] + " is a file: link FILE prints its link)" : ""));
  }
  WriteLevelFile(args[1], field);
}

}  // namespace levels
