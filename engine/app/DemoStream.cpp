/*
 * Writes and reads the bit-packed record headers of a demo. Both directions share
 * headerUpdateCount, the update each 4-bit gap counts from, so the writer and the reader must move
 * it alike. In playback StartReading comes first; then ReadHeader loads a header and keeps it
 * pending until ConsumeHeader, and the record's payload must be read before the next header is
 * taken.
 */
#include "engine/app/DemoStream.h"

#include <algorithm>

namespace Lumo {

namespace {

constexpr int kLongestGap = 15;

}  // namespace

// From update 100 to 140, idle records land on 115 and 130, and a gap of 10 is written for the
// real header. The count must not be below that of the last header, because a gap has no sign.
void DemoStream::WriteGap(int updateCount) {
  while (static_cast<std::int64_t>(updateCount) - headerUpdateCount > kLongestGap) {
    records.PutBits(kLongestGap, 4);
    headerUpdateCount += kLongestGap;
    records.PutBits(0, 1);
    records.PutBits(kDemoIdle, 5);
  }
  records.PutBits(static_cast<std::uint32_t>(updateCount - headerUpdateCount), 4);
  headerUpdateCount = updateCount;
}

void DemoStream::WriteHeader(int updateCount, bool mouse, int recordCommand) {
  WriteGap(updateCount);
  records.PutBits(mouse ? 1 : 0, 1);
  records.PutBits(static_cast<std::uint32_t>(recordCommand), mouse ? 1 : 5);
}

// A pending header is kept over calls until its update comes. The match is exact, so the updates
// must be asked for in turn: one skipped over would leave its header pending for good.
bool DemoStream::ReadHeader(int updateCount) {
  if (headerNeeded) {
    // At the end nothing is read: the bits of the last byte's padding are no header.
    if (Exhausted()) return false;
    headerUpdateCount += records.TakeBits(4, false);
    mouseKind = records.TakeBits(1, false) == 1;
    command = records.TakeBits(mouseKind ? 1 : 5, false);
    headerNeeded = false;
  }
  return updateCount == headerUpdateCount;
}

bool DemoStream::Exhausted() const {
  // A pending header still has its record to be handled, so the stream is not at its end then,
  // however few bits are left.
  return headerNeeded && records.BitLength() - records.ReadPosition() < kShortestRecordBits;
}

std::int64_t DemoStream::BytesLeft() const {
  // Rounds down: 23 bits left count as 2 bytes.
  return std::max<std::int64_t>(records.BitLength() - records.ReadPosition(), 0) / 8;
}

void DemoStream::TakeBytesInto(std::int64_t count, Buffer& destination) {
  destination.Wipe();
  const std::int64_t moved = std::clamp<std::int64_t>(count, 0, BytesLeft());
  for (std::int64_t i = 0; i < moved; ++i) destination.PutByte(records.TakeByte());
}

std::string DemoRecordName(int command) {
  switch (command) {
    case kDemoPointerPosition:
      return "a pointer position";
    case kDemoActivation:
      return "an activation";
    case kDemoMinimised:
      return "a minimise";
    case kDemoKeyDown:
      return "a key press";
    case kDemoKeyUp:
      return "a key release";
    case kDemoCharacter:
      return "a character";
    case kDemoClose:
      return "a close";
    case kDemoPointerEntered:
      return "the pointer's entry";
    case kDemoPointerLeft:
      return "the pointer's leaving";
    case kDemoLoadingFinished:
      return "the loading's end";
    case kDemoRegistryRead:
      return "a settings read";
    case kDemoRegistryWrite:
      return "a settings write";
    case kDemoRegistryKeyDeletion:
      return "a settings key deletion";
    case kDemoFileExists:
      return "a file check";
    case kDemoFileRead:
      return "a file read";
    case kDemoFileWrite:
      return "a file write";
    case kDemoHttpResult:
      return "a web answer";
    case kDemoData:
      return "a value";
    case kDemoWheel:
      return "a wheel turn";
    case kDemoVideo:
      return "a display state";
    case kDemoIdle:
      return "a pause";
    default:
      // Command 10, for instance, has no name and gives "a record of command 10".
      return "a record of command " + std::to_string(command);
  }
}

std::string DemoStream::PendingRecordName() const {
  if (headerNeeded) return "no record";
  // The mouse flag decides first because the numbers overlap: command 1 is a button here but an
  // activation among the others.
  if (mouseKind) return command == kDemoPointerStep ? "a pointer step" : "a button";
  return DemoRecordName(command);
}

void DemoStream::StartReading() {
  records.RewindRead();
  // The gaps add up from update 0, so a count left from recording would shift every record.
  headerUpdateCount = 0;
  headerNeeded = true;
  mouseKind = false;
  command = 0;
  loadingFinishedMark = false;
  lastPointerX = 0;
  lastPointerY = 0;
}

}  // namespace Lumo
