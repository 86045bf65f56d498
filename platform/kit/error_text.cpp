/*
 * Turns a kit error code into a fixed English text through a single switch.
 */
#include "platform/kit/kit.h"

namespace kit {

// The texts are string literals, so the pointer stays valid and the caller must not free it.
const char* KitErrorText(int code) {
  switch (code) {
    case kErrAlreadyInitialized: return "Library already initialized";
    case kErrNoCpu: return "386 or better CPU not found";
    case kErrNoEmm: return "No EMM driver detected";
    case kErrNoEms: return "Not enough free EMS memory";
    case kErrOpenFile: return "Unable to open file";
    case kErrReadFile: return "General file reading error";
    // KitStart also returns this code for counts out of range, such as 33 layers, not just for
    // want of memory.
    case kErrNoBaseMemory: return "Not enough free base memory";
    case kErrBadFormat: return "Unknown or bad file format";
    case kErrNoSounds: return "No sounds initialized";
    case kErrDmaChannel: return "DMA channel not supported";
    case kErrDspReset: return "Failed to reset sound card DSP";
    case kErrHighSpeed: return "High mixing speed not supported";
    case kErrOldCard: return "Old sound card not supported";
    case kErrSoundFormat: return "File format not supported";
    case kErrSoundTooBig: return "Sound exceed 64k size limit";
    case kErrUnknownSlot: return "Unknown sound slot";
    case kErrTwoFli: return "Can't open two FLI files at once";
    case kErrNoBlaster: return "BLASTER variable not set";
    // Codes without a case land here, 0 for success among them, so the result is never null.
    default: return "Unknown error";
  }
}

}  // namespace kit
