/*
 * Wraps a C FILE with its own stack of pushed-back bytes, which reads empty before they touch the
 * FILE. Text mode drops carriage returns in RawGetChar, through which GetChar, ReadLine and text
 * reads pass; binary reads go to fread. The FILE's position therefore runs ahead of the reader's
 * by the bytes on the stack, which Tell and relative seeks subtract. Close releases the FILE,
 * after which the destructor has nothing left to close.
 */
#include "platform/PlainFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "platform/FilePath.h"

namespace Platform {
namespace {

bool IsTextReadMode(const std::string& mode) {
  return mode.find('r') != std::string::npos && mode.find('b') == std::string::npos &&
         mode.find('+') == std::string::npos;
}

}  // namespace

std::unique_ptr<PlainFile> PlainFile::Open(const std::string& path, const std::string& mode) {
  if (path.empty() || mode.empty()) return nullptr;
  const std::string resolved = ResolvePath(path);
  std::string cMode;
  for (char c : mode) {
    if (c != 't') cMode += c;  // the C library here has no text mode of its own
  }
  std::FILE* file = std::fopen(resolved.c_str(), cMode.c_str());
  if (!file) return nullptr;
  struct stat info;
  // On Linux fopen can open a folder for reading, so the type is checked afterwards; the FILE is
  // closed by hand because no object owns it yet.
  if (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return std::unique_ptr<PlainFile>(new PlainFile(file, IsTextReadMode(mode)));
}

PlainFile::PlainFile(std::FILE* file, bool textMode) : file_(file), textMode_(textMode) {}

PlainFile::~PlainFile() { Close(); }

int PlainFile::Close() {
  if (!file_) return 0;
  const int result = std::fclose(file_);
  file_ = nullptr;
  return result;
}

int PlainFile::RawGetChar() {
  if (!pushedBack_.empty()) {
    const int c = pushedBack_.back();
    pushedBack_.pop_back();
    return c;
  }
  if (!file_) return -1;
  for (;;) {
    const int c = std::fgetc(file_);
    if (c == EOF) {
      atEnd_ = true;
      return -1;
    }
    if (textMode_ && c == '\r') continue;
    return c;
  }
}

size_t PlainFile::Read(void* buffer, size_t elementSize, size_t count) {
  if (elementSize == 0 || count == 0 || !file_) return 0;
  const size_t total = elementSize * count;
  auto* out = static_cast<unsigned char*>(buffer);
  size_t got = 0;
  while (got < total && !pushedBack_.empty()) {
    out[got++] = pushedBack_.back();
    pushedBack_.pop_back();
  }
  if (!textMode_) {
    got += std::fread(out + got, 1, total - got, file_);
    // A short fread, whether from the end or an error, counts as the end.
    if (got < total) atEnd_ = true;
  } else {
    while (got < total) {
      const int c = RawGetChar();
      if (c < 0) break;
      out[got++] = static_cast<unsigned char>(c);
    }
  }
  // A partly filled last element is not counted: 10 bytes read as 4-byte elements return 2.
  return got / elementSize;
}

size_t PlainFile::Write(const void* buffer, size_t elementSize, size_t count) {
  if (!file_ || elementSize == 0) return 0;
  pushedBack_.clear();
  return std::fwrite(buffer, elementSize, count, file_);
}

int PlainFile::GetChar() { return RawGetChar(); }

int PlainFile::UngetChar(int character) {
  if (character < 0) return -1;
  pushedBack_.push_back(static_cast<unsigned char>(character));
  // There is a byte to read again, so the end mark is withdrawn until another read meets the end.
  atEnd_ = false;
  return character;
}

int PlainFile::Seek(long offset, int origin) {
  if (!file_) return -1;
  // The FILE stands ahead by the pushed-back bytes: with 2 of them, a move of 5 from the current
  // place becomes 3.
  if (origin == SEEK_CUR) offset -= static_cast<long>(pushedBack_.size());
  pushedBack_.clear();
  atEnd_ = false;
  return std::fseek(file_, offset, origin);
}

long PlainFile::Tell() const {
  if (!file_) return -1;
  const long position = std::ftell(file_);
  if (position < 0) return position;
  // Bytes pushed back at the start of the file would give a negative position, so it stops at 0.
  return std::max(0L, position - static_cast<long>(pushedBack_.size()));
}

bool PlainFile::IsAtEnd() const { return atEnd_ && pushedBack_.empty(); }

char* PlainFile::ReadLine(char* buffer, int length) {
  if (!buffer || length <= 0) return nullptr;
  int stored = 0;
  // One place is kept for the closing zero, so a length of 1 stores nothing and returns null.
  while (stored < length - 1) {
    const int c = RawGetChar();
    if (c < 0) break;
    buffer[stored++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (stored == 0) return nullptr;
  buffer[stored] = '\0';
  return buffer;
}

}  // namespace Platform
