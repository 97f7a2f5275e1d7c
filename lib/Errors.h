#pragma once

#include <string>

// The base of the support library's exceptions, thrown and caught by value.
class err_e {
 public:
  virtual ~err_e() = default;
  virtual const char* Kind() const { return "UnknownError"; }
  virtual const char* Message() const { return "UnknownError"; }
};

// Operations named in a storage error's message.
enum StgOperation : int {
  kStgOpTestFilePresent = 0,
  kStgOpTestDirPresent = 1,
  kStgOpSeek = 2,
  kStgOpSize = 3,
  kStgOpOpenStg = 4,
  kStgOpOpenFileRead = 5,
  kStgOpOpenFileWrite = 6,
  kStgOpCloseFile = 7,
  kStgOpReadFile = 8,
  kStgOpWriteFile = 9,
  kStgOpCreateDir = 10,
  kStgOpDeleteDir = 11,
  kStgOpDeleteFile = 12,
  kStgOpNone = 13,  // the message ends after the file name
};

// Storage error codes 1-22.
enum StgErrorCode : int {
  kStgErrGeneric = 1,
  kStgErrInvalidArgument = 2,
  kStgErrInvalidDirectory = 3,
  kStgErrInvalidFileHandle = 4,
  kStgErrInvalidStorageHandle = 5,
  kStgErrInvalidFileMode = 6,
  kStgErrOpenStream = 7,
  kStgErrOpenStorage = 8,
  kStgErrCreateStorage = 9,
  kStgErrOpenFile = 10,
  kStgErrFileInUse = 11,
  kStgErrInvalidStorageMode = 12,
  kStgErrFileSize = 13,
  kStgErrSeek = 14,
  kStgErrRead = 15,
  kStgErrWrite = 16,
  kStgErrStat = 17,
  kStgErrDeleting = 18,
  kStgErrMemory = 19,
  kStgErrFileExists = 20,
  kStgErrStorageExists = 21,
  kStgErrNotRealized = 22,
};

// Every failure of a storage operation. Each error carries its own message text, so
// errors never overwrite each other's texts.
class errStg_e : public err_e {
 public:
  errStg_e(std::string storageName, std::string fileName, int code, int operation);

  const char* Kind() const override { return "Storage Error"; }
  const char* Message() const override { return message_.c_str(); }

  std::string storageName;
  std::string fileName;
  int code;
  int operation;

 private:
  std::string message_;
};

// The fixed text of a storage error code ("Unknown error" for any other code).
const char* StgErrorText(int code);
