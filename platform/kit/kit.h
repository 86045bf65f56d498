// The kit: everything a program needs from the machine. One Kit per program
// run; a program reaches screen, palette, sound, input, time, files and the
// hand-over to another program only through it.
//
// Every operation that can fail returns 0 for success and otherwise an
// error code (KitErrorText gives its text); yes/no answers are -1 for yes
// and 0 for no. Two answer with a bool instead: WriteFileAtomic (true when
// written) and TypedKeyAvailable.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/draw_state.h"
#include "platform/kit/machine_state.h"
#include "platform/sound/mixer.h"
#include "platform/types.h"

namespace kit {

class Host;
enum class WaitKind;  // platform/host/host.h

const char* KitErrorText(int code);

class Kit {
 public:
  explicit Kit(Host& host);
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  // ---- start and stop -------------------------------------------------
  // layers: off-screen layers 1..layers besides the screen (layer 0).
  int KitStart(int layers, int soundSlots, int extraMemory);
  void KitStop();
  void EnterGraphicsMode();
  void LeaveGraphicsMode();
  int LastError() const { return lastError_; }
  // The error LastError gives, and the file it was about ("" for none),
  // which FatalKitError names on its second line.
  int SetLastError(int code, std::string_view file = {}) {
    lastError_ = code;
    lastErrorFile_ = file;
    return code;
  }

  // ---- layers and drawing (clipping as each operation documents) ------
  void CopyLayer(int src, int dst);
  void CopyLayerTransparent(int src, int dst);
  void ClearLayer(int layer);
  void PutPixel(int layer, int x, int y, int colour);
  int GetPixel(int layer, int x, int y) const;
  void DrawLine(int layer, int x1, int y1, int x2, int y2, int colour);
  void DrawBox(int layer, int x1, int y1, int x2, int y2, int colour);
  void FillBox(int layer, int x1, int y1, int x2, int y2, int colour);
  void DrawEllipse(int layer, int x, int y, int rx, int ry, int colour);
  void FloodFill(int layer, int x, int y, int colour);
  void FillTriangle(int layer, int x1, int y1, int x2, int y2, int x3, int y3, int colour);
  void ShadeTriangle(int layer, int x1, int y1, int c1, int x2, int y2, int c2, int x3, int y3,
                     int c3);
  void BlendTriangle(int layer, int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                     int map);
  int CreateBlendMap(int map, int first, int last);
  void SetBlendEntry(int map, int foreground, int background, int result);
  void SetClipBox(int x1, int y1, int x2, int y2);
  void SetPutMode(int mode);        // kPutTransparent or kPutSolid
  void SetCollisionMode(int mode);  // 0 bounding box, other pixel-exact

  // ---- images: word arrays, byte offsets (see draw_state.h) -----------
  static int ImageSize(int x1, int y1, int x2, int y2);
  void GetImage(int layer, int x1, int y1, int x2, int y2, std::span<uint16_t> array,
                int offset = 0) const;
  void PutImage(int layer, int x, int y, std::span<const uint16_t> array, int offset = 0);
  void PutImageFast(int layer, int x, int y, std::span<const uint16_t> array, int offset = 0);
  void PutImageScaled(int layer, int x, int y, std::span<const uint16_t> array, int offset,
                      int newWidth, int newHeight);
  void PutImageRotated(int layer, int x, int y, std::span<const uint16_t> array, int offset,
                       int angle, int zoom);
  int ImagesCollide(int x1, int y1, std::span<const uint16_t> sprite1, int x2, int y2,
                    std::span<const uint16_t> sprite2) const;
  int ImageHitsLayer(int layer, int x, int y, std::span<const uint16_t> sprite) const;

  // ---- fonts and text -------------------------------------------------
  int LoadFont(std::string_view path);
  void UseBuiltinFont();
  // Stops at the first zero byte; x = -32768 centres in the clip box;
  // style 255 = current style, any other value for this call only.
  void DrawText(int layer, std::string_view text, int x, int y, int colour, int style);

  // ---- palette ----------------------------------------------------------
  void SetPaletteEntry(int index, int r, int g, int b);
  void GetPaletteEntry(int index, int& r, int& g, int& b) const;
  void SetPalette(const Palette& palette);
  void GetPalette(Palette& palette) const;
  // Blocking: every component one unit toward its target per retrace,
  // shown on the screen as it goes.
  void FadeToPalette(const Palette& target);
  void FadeToColour(int r, int g, int b);

  // ---- pictures -----------------------------------------------------------
  // 8-bit BMP into layer at (x, y); its palette (6-bit) into *palette.
  int LoadBitmap(std::string_view path, int layer, int x, int y, Palette* palette);
  // FLI through bufferLayer to the screen; keyStop -1 = any key stops it
  // (only with the key handler installed); loop -1 = repeat.
  int PlayAnimation(std::string_view path, int bufferLayer, int keyStop, int loop);

  // ---- keyboard -----------------------------------------------------------
  void InstallKeyHandler();
  int KeyDown(int scancode) const;  // -1 held, 0 not (0 before InstallKeyHandler)
  // A held key with a character: waits for its release, returns the character.
  // A held key without one: waits for its release, returns 0. Nothing held: 0.
  int ReadKeyChar();
  // The operating system's typed-key buffer (independent of the key handler).
  bool TypedKeyAvailable() const;
  int WaitTypedKey();  // blocks; the character, or 0 for a key without one

  // ---- mouse ----------------------------------------------------------------
  int MousePresent() const;
  int MouseX() const;
  int MouseY() const;
  int LeftButton() const;
  int RightButton() const;
  void SetMousePosition(int x, int y);
  void SetMouseRange(int x1, int y1, int x2, int y2);

  // ---- time -------------------------------------------------------------------
  void InstallFrameTimer(int perSecond);
  int FrameTick();      // -1 once per elapsed tick since the last poll
  void WaitFrameTick();  // sleeps until FrameTick would report a tick, consumes it
  void WaitRetrace(int count);
  void Delay(float seconds);  // blocking wait of that length
  // A short sleeping wait for loops that wait on input ("while the button is
  // held"): returns after the next input event or one retrace period.
  void IdleWait();
  float ClockTime() const;  // seconds since midnight in PC clock ticks

  // ---- randomness -----------------------------------------------------------
  float Rnd();                // uniform in [0, 1)
  void RandomizeFromClock();  // mixes the clock into the generator

  // ---- sound --------------------------------------------------------------------
  int StartSound(bool volumeControl, int voices, int mixRate, int basePort, int irq, int dma);
  int LoadSound(int slot, std::string_view path);
  int PlaySound(int slot, int voice, int frequency, bool loop);

  // ---- text screen (outside graphics mode) ---------------------------------
  void TextClear();
  void TextLocate(int row, int column);  // 1-based, as on the PC
  void TextPrint(std::string_view line);  // prints a line and moves to the next

  // ---- files (paths as the programs write them: "DATA\\LEVELS\\vol1.dat") ----
  // Through the host (see Host::ReadFile). The player's folder, when the game
  // has one, lies over the game folder: a file there is read in place of the
  // game folder's, and saves go there.
  // 0 on success; kErrOpenFile when missing, kErrReadFile when unreadable.
  int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) const;
  // All of it or nothing: false (old file untouched) on any failure.
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) const;
  // The file a message about path names, in full: where a save of it goes,
  // or where it is read from; for a file in neither folder, both places.
  std::string FilePlace(std::string_view path, bool saving) const;

  // ---- programs --------------------------------------------------------------
  // Ends this program and starts the one at path (after the caller's KitStop).
  [[noreturn]] void StartProgram(std::string_view path);
  [[noreturn]] void EndProgram(int status);
  // The fatal ends: KitStop, the message on the text screen and stderr, and
  // status 1 (in a window the message stays until a key, a click or closing).
  // FatalKitError: the text of the last error, and on a second line the file
  // it was about or the audio device's reason.
  [[noreturn]] void FatalKitError();
  [[noreturn]] void FatalMessage(std::string_view message);
  // The message and a second line naming the file read or saved:
  // "What: /full/path".
  [[noreturn]] void FatalFileError(std::string_view message, std::string_view path,
                                   std::string_view what = "File");
  [[noreturn]] void FatalSaveError(std::string_view message, std::string_view path);

  // The running program's state for the headless host's "dump" command.
  void SetStateDump(StateDump dump);

  // ---- read access for hosts and tests ----------------------------------
  const Layer& LayerData(int layer) const;
  int LayerCount() const;  // off-screen layers (N)
  const Palette& CurrentPalette() const { return draw_.palette; }

 private:
  // The state itself: the launcher, the tests and the tools only
  // (platform/kit/kit_access.h).
  friend struct KitAccess;

  Layer& MutableLayer(int layer);  // a scratch layer for one out of range
  void Present();  // hands layer 0 or the text screen to the host
  // Every wait: shows the screen, then sleeps in the host until deadline (or
  // input, for kInput), and takes the kit's time from the host as the sleep
  // returns.
  void PresentAndSleep(double deadline, WaitKind kind);
  void PutTextLine(std::string_view line);  // the text screen and the log only
  [[noreturn]] void EndWithMessage(std::string_view message, std::string_view detail);

  Host& host_;
  int lastError_ = 0;
  std::string lastErrorFile_;
  DrawState draw_;
  MachineState machine_;
  Mixer mixer_;
  StateDumpAt dumpDuringWait_;
};

}  // namespace kit
