/*
 * Turns the sound library's numeric error codes into fixed texts; an errSnd_e carries its code,
 * and Message looks the text up when asked.
 */
#include "engine/audio/SoundErrors.h"

#include <array>

namespace {

// The texts are kept exactly as callers have always seen them, misspellings included.
constexpr const char* kUnknownText = "Sond unknown errror";

// Entry i is the text of code i + 1, so the order must follow SoundErrorCode: kSndErrBadFileFormat
// is 6 and reads index 5.
constexpr std::array<const char*, 32> kCodeTexts = {
    "Error creating direct sound",
    "Error setting cooperative level",
    "Error creating primary buffer",
    "Error setting primary buffer format",
    "Error creating  listener",
    "Bad file format",
    "Bad params",
    "Bad initialization",
    "Bad file data",
    "Error restoring buffer",
    "Error locking buffer",
    "Error reading buffer",
    "Error reseting file",
    "Error parsing file",
    "Error reding file",
    "Error getting status",
    "Error getting free buffer",
    "Error filling buffer",
    "Out from memory",
    "Error  duplicating sound buffer",
    "Error getting current position",
    "Error creating sound buffer",
    "Error quering interface",
    kUnknownText,
    "Error getting 3D buffer interface",
    "Error setting cone orientation",
    "Error setting position",
    "Error setting listener parameters",
    "Error setting volume",
    "Error setting current position",
    "Error stopping sound",
    "Error playing sound",
};

}  // namespace

const char* SoundErrorText(uint32_t code) {
  // Code 0 is turned away before code - 1 could wrap; it and codes from 33 up get the text that
  // code 24 has.
  return code >= 1 && code <= kCodeTexts.size() ? kCodeTexts[code - 1] : kUnknownText;
}

const char* errSnd_e::Message() const { return SoundErrorText(code); }
