#pragma once

#include <functional>

#include "lib/Stg.h"

// A storage over a folder on disk: its files are the folder's files, its child storages
// its subfolders. Paths are built from the storage's path, never by changing the current
// directory; names below the root are found without regard to case. A name with a ".."
// component is refused, so nothing outside the root can be reached through a storage.
class FileStg_t : public Stg_t {
 public:
  FileStg_t(Stg_t* parent, std::string name, int mode);
  ~FileStg_t() override;

  Stg_t* WalkPath(const std::vector<std::string>* parts, int create) override;
  FileDescr_t* OpenFile(const std::string& name, bool write) override;
  void CloseFile(FileDescr_t* handle) override;
  void ReadFile(FileDescr_t* handle, void* buffer, uint32_t length, uint32_t* count) override;
  void WriteFile(FileDescr_t* handle, const void* bytes, uint32_t length, uint32_t* count) override;
  void SeekFile(FileDescr_t* handle, int origin, int32_t offset, uint32_t* position) override;
  uint32_t FileSize(FileDescr_t* handle) override;
  bool TestFilePresent(const std::string& name) override;
  bool TestDirPresent(const std::string& name) override;
  void CreateDir(const std::string& path) override;
  void DeleteDir(const std::string& name) override;
  void Clear() override;
  void DeleteFile(const std::string& name) override;
  void List(const std::string& mask, bool files, bool folders, std::list<std::string>& out) override;
  Stg_t* OpenChildStg(const std::string& name, int mode) override;
  void Release() override;
  Stg_t* CreateChildStg(const std::string& name, int mode) override;
  bool IsMemory() const override { return false; }

  // The number of OpenStg calls that returned this root and were not yet released.
  int refcount = 0;

 private:
  [[noreturn]] void Fail(const std::string& fileName, int code, int operation) const;
  // The normalised name, refused (code 2) when it names no entry below this storage
  // (empty, or separators only), holds a NUL byte, or climbs with "..".
  std::string Normalised(const std::string& given, int operation) const;
  // The path of this storage below its root ("" for the root itself).
  std::string PathBelowRoot() const;
  std::string DiskPath(const std::string& normalisedName) const;
  FileDescr_t* Checked(FileDescr_t* handle, int operation) const;
  Stg_t* ChildStorage(const std::string& given, int childMode, bool create);
  void RemoveFileAsking(const std::string& normalisedName, const std::string& reportedName);
  void RemoveFolderAsking(const std::string& normalisedName, const std::string& reportedName);
};

// A root storage for the path, shared among all callers that open the same folder
// (compared without regard to ASCII case), its missing folders created; a new memory
// storage for an empty path; null when the folders cannot be made.
Stg_t* OpenStg(const char* path, int mode);
// Null for an empty path, otherwise OpenStg.
Stg_t* OpenStgString(const std::string& path, int mode);

// The Retry/Cancel question asked when a file or folder cannot be deleted: true to retry.
// The default, without a display, answers Cancel.
using StgRetryQuestion = std::function<bool(const std::string& text, const std::string& caption)>;
void SetStgRetryQuestion(StgRetryQuestion question);
