/*
 * Moves the brick field between memory and level.dat, with its questions and messages on the text
 * screen. AskToLoad either leaves the field as it is or has LoadLevelFile replace it. SaveLevel
 * has to leave graphics mode before it prints.
 */
#include "editor/level_storage.h"

#include <vector>

namespace editor {
namespace {

constexpr const char* kLevelPath = "level.dat";

// A key that gives a character, upper-cased.
int WaitAnswer(kit::Kit& kit) {
  int c = 0;
  while (c == 0) c = kit.WaitTypedKey();
  // Lets the caller test capitals only: 'y' (121) less 32 is 'Y' (89).
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return c;
}

}  // namespace

void LoadLevelFile(kit::Kit& kit, EditorState& s) {
  std::vector<uint8_t> bytes;
  const int result = kit.ReadFile(kLevelPath, bytes);
  if (result == kit::kErrOpenFile) kit.FatalFileError("File not found", kLevelPath);
  if (result != 0) kit.FatalFileError(kit::KitErrorText(result), kLevelPath);
  s.brickField.fill(0);
  if (!level_file::Decode(bytes, s.brickField))
    kit.FatalFileError("Input past end of file", kLevelPath);
}

void AskToLoad(kit::Kit& kit, EditorState& s) {
  for (;;) {
    kit.TextClear();
    kit.TextLocate(5, 5);
    kit.TextPrint("Would you like to load previous work? [y/n]");
    const int answer = WaitAnswer(kit);
    // N keeps the field the caller passed in; a key other than Y or N clears the screen and asks
    // again.
    if (answer == 'N') return;
    if (answer == 'Y') {
      LoadLevelFile(kit, s);
      return;
    }
  }
}

void SaveLevel(kit::Kit& kit, const EditorState& s) {
  kit.LeaveGraphicsMode();
  kit.TextClear();
  kit.TextPrint("Saving level...");
  const std::vector<uint8_t> bytes = level_file::Encode(s.brickField);
  if (!kit.WriteFileAtomic(kLevelPath, bytes))
    kit.FatalSaveError("Unable to save level.dat", kLevelPath);
  kit.TextPrint("");
  kit.TextPrint("");
  kit.TextPrint("OK");
}

}  // namespace editor
