/*
 * Provides files held in memory and the descriptor through which files are used. A descriptor
 * passes its calls to the owning storage if it has one, otherwise to its memory buffer; with
 * neither, reads and seeks do nothing and the size is 0.
 */
#include "lib/FileDescr.h"

#include <algorithm>
#include <cstring>

#include "lib/PackFile.h"
#include "lib/Stg.h"
#include "platform/FileSystem.h"

namespace {

// Gives 1 for 0 and 8 for 5; the length must not exceed 2^31, the largest power that fits.
uint32_t PowerOfTwoAtLeast(uint32_t length) {
  uint32_t capacity = 1;
  while (capacity < length) capacity <<= 1;
  return capacity;
}

}  // namespace

void MemFileBuffer::Read(void* buffer, uint32_t length, uint32_t* count) {
  if (!open) return;
  // The inner minimum keeps the subtraction from wrapping. With size 10 and position 8, a request
  // for 5 bytes gets 2.
  const uint32_t available = std::min(length, size - std::min(position, size));
  if (available > 0) std::memcpy(buffer, data + position, available);
  position += available;
  if (count) *count = available;
}

void MemFileBuffer::Seek(int origin, int32_t offset, uint32_t* newPosition) {
  if (!open) return;
  uint32_t target = position;
  // Unsigned addition still handles negative steps: from position 10, an offset of -3 gives 7.
  const auto delta = static_cast<uint32_t>(offset);
  if (origin == 0)
    target = delta;
  else if (origin == 1)
    target = position + delta;
  else if (origin == 2)
    target = size + delta;
  // Beyond the end, or before the start (which wraps), goes back to the start.
  position = target > size ? 0 : target;
  if (newPosition) *newPosition = position;
}

void MemFileBuffer::Write(const void* bytes, uint32_t length, uint32_t* count) {
  if (!open || !owned) return;
  const uint64_t newSize = uint64_t{position} + length;
  if (newSize > UINT32_MAX / 2 + 1) return;  // the capacity could not double that far
  if (newSize > capacity) {
    // Capacity 8 with 6 + 5 = 11 bytes needed grows to 16.
    uint32_t grown = std::max<uint32_t>(capacity, 1);
    while (grown < newSize) grown <<= 1;
    auto block = std::make_unique<uint8_t[]>(grown);
    std::memcpy(block.get(), data, size);
    // This frees the old block, so the copy out of data has to come first.
    ownedBytes = std::move(block);
    data = ownedBytes.get();
    capacity = grown;
  }
  if (length > 0) std::memcpy(ownedBytes.get() + position, bytes, length);
  position += length;
  // The file ends where the write ends, even if it was longer before.
  size = static_cast<uint32_t>(newSize);
  if (count) *count = length;
}

FileDescr_t::FileDescr_t() = default;
FileDescr_t::~FileDescr_t() = default;

void FileDescr_t::Read(void* buffer, uint32_t length, uint32_t* count) {
  if (owner)
    owner->ReadFile(this, buffer, length, count);
  else if (memory)
    memory->Read(buffer, length, count);
}

void FileDescr_t::Seek(int origin, int32_t offset, uint32_t* position) {
  if (owner)
    owner->SeekFile(this, origin, offset, position);
  else if (memory)
    memory->Seek(origin, offset, position);
}

uint32_t FileDescr_t::Size() {
  if (owner) return owner->FileSize(this);
  return memory ? memory->size : 0;
}

void FileDescr_t::Close() {
  // The owner may destroy this descriptor, so no member may be touched after the call.
  if (owner)
    owner->CloseFile(this);
  else
    memory.reset();
}

std::unique_ptr<FileDescr_t> NewMemoryFileDescr(const void* bytes, uint32_t length, bool copy) {
  auto buffer = std::make_unique<MemFileBuffer>();
  buffer->size = length;
  if (copy) {
    buffer->capacity = PowerOfTwoAtLeast(length);
    buffer->ownedBytes = std::make_unique<uint8_t[]>(buffer->capacity);
    // Null bytes leave a block of zeros, as make_unique clears the array.
    if (length > 0 && bytes) std::memcpy(buffer->ownedBytes.get(), bytes, length);
    buffer->data = buffer->ownedBytes.get();
    buffer->owned = true;
  } else {
    buffer->data = static_cast<const uint8_t*>(bytes);
    buffer->capacity = length;
  }
  auto descriptor = std::make_unique<FileDescr_t>();
  descriptor->memory = std::move(buffer);
  return descriptor;
}
