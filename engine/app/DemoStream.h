#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Buffer.h"

namespace Lumo {

// A named position of a played demo.
struct DemoMarker {
  std::string name;
  std::int32_t updateCount = 0;
};

// The commands of records whose mouse flag is 0.
enum DemoCommand : int {
  kDemoPointerPosition = 0,
  kDemoActivation = 1,
  kDemoMinimised = 2,
  kDemoKeyDown = 3,
  kDemoKeyUp = 4,
  kDemoCharacter = 5,
  kDemoClose = 6,
  kDemoPointerEntered = 7,
  kDemoPointerLeft = 8,
  kDemoLoadingFinished = 9,
  kDemoRegistryRead = 11,
  kDemoRegistryWrite = 12,
  kDemoRegistryKeyDeletion = 13,
  kDemoFileExists = 14,
  kDemoFileRead = 15,
  kDemoFileWrite = 16,
  kDemoHttpResult = 17,
  kDemoData = 18,
  kDemoWheel = 21,
  kDemoVideo = 23,
  kDemoIdle = 31,
};

// What a record of that command (mouse flag 0) is, as a message names it: "a file write".
std::string DemoRecordName(int command);

// The commands of records whose mouse flag is 1.
enum DemoMouseCommand : int {
  kDemoPointerStep = 0,
  kDemoButton = 1,
};

// The records of a demo and the state of writing or reading them. A record is a header (the
// updates since the previous header in 4 bits, a mouse flag, the command in 1 bit for mouse
// records and 5 bits for the others) followed by its payload, all packed bit after bit. A
// gap of more than 15 updates is bridged by idle records.
class DemoStream {
 public:
  // The fewest bits a record takes (an idle or a close record: a bare header of 10 bits, and
  // a button record: 6 bits of header and 4 of payload). Fewer left over are the zero bits
  // that fill up the last byte.
  static constexpr int kShortestRecordBits = 10;

  // Writes the update part of a new header for that update count, with the idle records
  // the gap needs before it; the caller goes on with the mouse flag and the command.
  void WriteGap(int updateCount);
  // The whole header: the gap, the mouse flag and the command.
  void WriteHeader(int updateCount, bool mouse, int command);

  // Reads a header unless one is pending (or none is left); true when the pending header
  // belongs to that update count.
  bool ReadHeader(int updateCount);
  // The pending header is used up: the next read takes a new one.
  void ConsumeHeader() { headerNeeded = true; }
  // No record is left: no header is pending and at most the padding of the last byte
  // remains.
  bool Exhausted() const;
  // Whole bytes left to read: a length read from the stream never reaches further.
  std::int64_t BytesLeft() const;
  // Moves `count` bytes from the stream into the buffer, which is wiped first; a count
  // beyond the bytes left (or below 0) moves only what is there.
  void TakeBytesInto(std::int64_t count, Buffer& destination);

  // Ready to play the records from the start.
  void StartReading();
  // What the pending header says the record is ("a file write"), or that none is left.
  std::string PendingRecordName() const;

  Buffer records;
  // The update count the played file was written at: the end of the demo.
  std::int32_t recordedLength = 0;
  // The pointer position as last written or replayed.
  std::int32_t lastPointerX = 0;
  std::int32_t lastPointerY = 0;
  // The update count of the last header written or read.
  std::int32_t headerUpdateCount = 0;
  bool headerNeeded = true;
  // The header just read.
  bool mouseKind = false;
  int command = 0;
  // The played demo has reached its loading-finished record.
  bool loadingFinishedMark = false;
  std::vector<DemoMarker> markers;
};

}  // namespace Lumo
