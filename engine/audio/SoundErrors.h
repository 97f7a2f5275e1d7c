#pragma once

#include <cstdint>

#include "lib/Errors.h"

// The sound library's error codes; each has a fixed message (SoundErrorText).
enum SoundErrorCode : uint32_t {
  kSndErrCreatingDevice = 1,
  kSndErrCooperativeLevel = 2,
  kSndErrCreatingPrimaryBuffer = 3,
  kSndErrPrimaryBufferFormat = 4,
  kSndErrCreatingListener = 5,
  kSndErrBadFileFormat = 6,
  kSndErrBadParams = 7,
  kSndErrBadInitialization = 8,
  kSndErrBadFileData = 9,
  kSndErrRestoringBuffer = 10,
  kSndErrLockingBuffer = 11,
  kSndErrReadingBuffer = 12,
  kSndErrResettingFile = 13,
  kSndErrParsingFile = 14,
  kSndErrReadingFile = 15,
  kSndErrGettingStatus = 16,
  kSndErrGettingFreeBuffer = 17,
  kSndErrFillingBuffer = 18,
  kSndErrOutOfMemory = 19,
  kSndErrDuplicatingBuffer = 20,
  kSndErrGettingPosition = 21,
  kSndErrCreatingBuffer = 22,
  kSndErrQueryingInterface = 23,
  kSndErrUnknown = 24,
  kSndErrGetting3DBuffer = 25,
  kSndErrConeOrientation = 26,
  kSndErrSettingPosition = 27,
  kSndErrListenerParameters = 28,
  kSndErrSettingVolume = 29,
  kSndErrSettingCurrentPosition = 30,
  kSndErrStoppingSound = 31,
  kSndErrPlayingSound = 32,
};

// The sound library's failure: a code with its fixed text. The text is a constant of the
// program, so it stays valid and can be read from any thread.
class errSnd_e : public err_e {
 public:
  explicit errSnd_e(uint32_t errorCode) : code(errorCode) {}

  const char* Kind() const override { return "Sound errror"; }
  const char* Message() const override;

  uint32_t code;
};

// The message of a sound error code; "Sond unknown errror" for a code without one.
const char* SoundErrorText(uint32_t code);
