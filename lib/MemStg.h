#pragma once

#include "lib/Stg.h"

// A storage kept wholly in memory: a tree of named memory files and child storages. A
// memory file is created by opening it for writing, stays writable, and alternates
// between open and closed; only a closed file can be opened again.
class MemStg_t : public Stg_t {
 public:
  MemStg_t(Stg_t* parent, std::string name, int mode);
  ~MemStg_t() override;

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
  void Clear() override {}
  void DeleteFile(const std::string& name) override;
  void List(const std::string& mask, bool files, bool folders, std::list<std::string>& out) override;
  Stg_t* OpenChildStg(const std::string& name, int mode) override;
  void Release() override;
  Stg_t* CreateChildStg(const std::string& name, int mode) override;
  bool IsMemory() const override { return true; }

  std::vector<std::unique_ptr<FileDescr_t>> files;

 private:
  [[noreturn]] void Fail(const std::string& fileName, int code) const;
  MemFileBuffer& Buffer(FileDescr_t* handle) const;
  // Splits a file name into its folder parts and its name; an empty name fails with code 2.
  std::vector<std::string> SplitFileName(const std::string& given, std::string& fileName) const;
  MemStg_t* Walk(const std::vector<std::string>& parts, bool create);
  std::vector<std::unique_ptr<FileDescr_t>>::iterator FindFile(const std::string& fileName);
};

// Cleans a listing pattern: lowered; "?*" loses the "?", "*?" and "**" lose the "*",
// "@@" loses one "@".
std::string StgCleanMask(const std::string& mask);
// Whole-name match: "#" one decimal digit, "?" any character, "*" any run.
bool StgMatchMask(const std::string& name, const std::string& pattern);
