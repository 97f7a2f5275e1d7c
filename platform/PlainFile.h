#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A file of the folder opened the way the original C library did: the path goes through
// ResolvePath, text mode ("r", "rt") drops carriage returns on reading, a folder cannot be
// opened as a file, and any number of bytes can be pushed back.
class PlainFile {
 public:
  // Null when the file cannot be opened in that mode.
  static std::unique_ptr<PlainFile> Open(const std::string& path, const std::string& mode);

  ~PlainFile();
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;

  // Like fread: the number of whole elements read.
  size_t Read(void* buffer, size_t elementSize, size_t count);
  size_t Write(const void* buffer, size_t elementSize, size_t count);
  int GetChar();                             // next byte 0..255, or -1 at the end
  int UngetChar(int character);              // pushes the byte back; -1 for -1
  int Seek(long offset, int origin);         // 0 on success, like fseek; drops pushed-back bytes
  long Tell() const;                         // position in the file, pushed-back bytes counted back
  bool IsAtEnd() const;                      // like feof: only after a read has hit the end
  char* ReadLine(char* buffer, int length);  // like fgets
  int Close();                               // like fclose; later calls do nothing

 private:
  PlainFile(std::FILE* file, bool textMode);
  int RawGetChar();

  std::FILE* file_;
  bool textMode_;
  bool atEnd_ = false;
  std::vector<unsigned char> pushedBack_;  // last pushed is read first
};

}  // namespace Platform
