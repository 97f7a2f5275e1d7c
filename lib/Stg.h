#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "lib/Errors.h"
#include "lib/FileDescr.h"

// A storage: a tree of named files and folders behind one interface, kept in a folder on
// disk or in memory, each file plain or compressed. Every failure throws errStg_e.
// Names are normalised before use ("/" becomes "\", letters are lowered).
class Stg_t {
 public:
  Stg_t(Stg_t* parent, std::string name, int mode);
  virtual ~Stg_t();
  Stg_t(const Stg_t&) = delete;
  Stg_t& operator=(const Stg_t&) = delete;

  // The storage of the folder reached by following the parts down from here; missing
  // folders are created when `create` is 1. No parts give this storage.
  virtual Stg_t* WalkPath(const std::vector<std::string>* parts, int create) = 0;
  // Takes the child of that name out of `children`; it stays valid until this storage goes.
  virtual void ForgetChild(const std::string& name);
  virtual FileDescr_t* OpenFile(const std::string& name, bool write) = 0;
  virtual void CloseFile(FileDescr_t* handle) = 0;
  virtual void ReadFile(FileDescr_t* handle, void* buffer, uint32_t length, uint32_t* count) = 0;
  virtual void WriteFile(FileDescr_t* handle, const void* bytes, uint32_t length, uint32_t* count) = 0;
  virtual void SeekFile(FileDescr_t* handle, int origin, int32_t offset, uint32_t* position) = 0;
  virtual uint32_t FileSize(FileDescr_t* handle) = 0;
  virtual bool TestFilePresent(const std::string& name) = 0;
  virtual bool TestDirPresent(const std::string& name) = 0;
  virtual void CreateDir(const std::string& path) = 0;
  virtual void DeleteDir(const std::string& name) = 0;
  virtual void Clear() = 0;
  virtual void DeleteFile(const std::string& name) = 0;
  // Appends the lower-case names of the matching files and/or folders.
  virtual void List(const std::string& mask, bool files, bool folders, std::list<std::string>& out) = 0;
  virtual Stg_t* OpenChildStg(const std::string& name, int mode) = 0;
  virtual void Release() = 0;
  virtual Stg_t* CreateChildStg(const std::string& name, int mode) = 0;
  virtual bool IsMemory() const = 0;

  // Copies one file; the destination stores it its own way (plain or compressed).
  void CopyFileTo(Stg_t* destination, const std::string& destinationName, const std::string& sourceName);
  // Copies every file and folder, skipping folders of the excluded name at every depth.
  void CopyAllTo(Stg_t* destination, const char* excludedFolder);
  // Like CopyAllTo, but fails on the first name the destination already has.
  void CopyNewTo(Stg_t* destination);

  int mode;
  Stg_t* parent;
  std::vector<std::unique_ptr<Stg_t>> children;
  std::string path;
  std::string name;

 protected:
  // The child of that exact name, or null.
  Stg_t* FindChild(const std::string& childName) const;
  Stg_t* AdoptChild(std::unique_ptr<Stg_t> child);
  // Children taken out of the tree (forgotten, or left by a clear) stay alive until this
  // storage goes, because callers may still hold them.
  void ForgetAllChildren();

 private:
  std::vector<std::unique_ptr<Stg_t>> forgotten_;
};

// Reads through the handle; a null handle throws code 2.
void StgRead(FileDescr_t* handle, void* buffer, uint32_t length, uint32_t* count);
// The handle's size; a null handle throws code 2.
uint32_t StgSize(FileDescr_t* handle);
// True when both are the same folder storage object or name the same folder.
bool StgSame(const Stg_t* a, const Stg_t* b);
// "/" becomes "\", letters are lowered, one trailing "\" is dropped.
void StgNormalizePath(std::string& path);
// Cuts the path at every "\"; with `last`, the last part goes there and not in the list.
std::vector<std::string> StgSplitPath(const std::string& path, std::string* last);
// Compressed for a name holding ".cdf", unsupported for ".cda", plain otherwise.
StgFileKind_t StgFileKind(const std::string& name);
// Wildcard match of a whole name: "*" any run, "?" any character, and with `digitHash`
// "#" one decimal digit; letters compare without regard to ASCII case.
bool StgMatchWildcard(const std::string& name, const std::string& pattern, bool digitHash);
