/*
 * Keeps a tree of storages and files in memory. Most calls taking a name normalise it, split it
 * into parts and let Walk descend to the folder, which then searches its own files or children.
 * Failures are thrown as errStg_e; the two presence tests turn a failed walk into false. Reading,
 * writing and seeking skip the tree and work on the buffer behind the handle.
 */
#include "lib/MemStg.h"
#include "platform/CaseBlind.h"


#include <algorithm>
#include <cctype>

MemStg_t::MemStg_t(Stg_t* parentStg, std::string stgName, int) : Stg_t(parentStg, std::move(stgName), 0) {}

// Child storages are owned and go with this one; its files go with their bytes.
MemStg_t::~MemStg_t() = default;

void MemStg_t::Fail(const std::string& fileName, int code) const { throw errStg_e(name, fileName, code, kStgOpNone); }

MemFileBuffer& MemStg_t::Buffer(FileDescr_t* handle) const {
  if (!handle || !handle->memory) Fail("", kStgErrInvalidArgument);
  return *handle->memory;
}

std::vector<std::string> MemStg_t::SplitFileName(const std::string& given, std::string& fileName) const {
  if (given.empty()) Fail("", kStgErrInvalidArgument);
  std::string normalised = given;
  StgNormalizePath(normalised);
  auto parts = StgSplitPath(normalised, &fileName);
  if (fileName.empty()) Fail(given, kStgErrInvalidArgument);
  return parts;
}

// Each level handles the first part and passes the rest to the child: for parts "a" and "b" this
// storage finds "a", and "a" then looks for "b". An empty list ends the descent. Only create equal
// to 1 adds missing folders.
Stg_t* MemStg_t::WalkPath(const std::vector<std::string>* parts, int create) {
  if (!parts || parts->empty()) return this;
  Stg_t* child = FindChild(parts->front());
  if (!child) {
    if (create != 1) Fail(parts->front(), kStgErrInvalidDirectory);
    child = AdoptChild(std::make_unique<MemStg_t>(this, parts->front(), 0));
  }
  const std::vector<std::string> rest(parts->begin() + 1, parts->end());
  return child->WalkPath(&rest, create);
}

MemStg_t* MemStg_t::Walk(const std::vector<std::string>& parts, bool create) {
  // The cast relies on the children being MemStg_t too, which is the type WalkPath creates.
  return static_cast<MemStg_t*>(WalkPath(&parts, create ? 1 : 0));
}

std::vector<std::unique_ptr<FileDescr_t>>::iterator MemStg_t::FindFile(const std::string& fileName) {
  return std::find_if(files.begin(), files.end(),
                      [&](const auto& file) { return Platform::SameNoCase(file->name, fileName); });
}

FileDescr_t* MemStg_t::OpenFile(const std::string& given, bool write) {
  std::string fileName;
  // Opening for writing also creates the missing folders on the way.
  MemStg_t* folder = Walk(SplitFileName(given, fileName), write);
  if (auto found = folder->FindFile(fileName); found != folder->files.end()) {
    // An existing file keeps its bytes even when opened for writing; only the position returns to
    // 0.
    MemFileBuffer& buffer = *(*found)->memory;
    if (buffer.open) Fail(given, kStgErrOpenFile);
    buffer.open = true;
    buffer.position = 0;
    return found->get();
  }
  if (!write) Fail(given, kStgErrOpenFile);
  auto file = NewMemoryFileDescr(nullptr, 0, true);
  file->name = fileName;
  file->writeMode = 1;
  file->owner = folder;
  // The list holds pointers, so handles given out earlier stay valid when it grows.
  folder->files.push_back(std::move(file));
  return folder->files.back().get();
}

void MemStg_t::CloseFile(FileDescr_t* handle) { Buffer(handle).open = false; }

void MemStg_t::ReadFile(FileDescr_t* handle, void* buffer, uint32_t length, uint32_t* count) {
  Buffer(handle).Read(buffer, length, count);
}

void MemStg_t::WriteFile(FileDescr_t* handle, const void* bytes, uint32_t length, uint32_t* count) {
  MemFileBuffer& buffer = Buffer(handle);
  if (!handle->writeMode) Fail("", kStgErrInvalidFileMode);
  buffer.Write(bytes, length, count);
}

void MemStg_t::SeekFile(FileDescr_t* handle, int origin, int32_t offset, uint32_t* position) {
  Buffer(handle).Seek(origin, offset, position);
}

uint32_t MemStg_t::FileSize(FileDescr_t* handle) { return Buffer(handle).size; }

bool MemStg_t::TestFilePresent(const std::string& given) {
  std::string fileName;
  // Split outside the try block, so an empty name still throws, while a missing folder gives
  // false.
  const auto parts = SplitFileName(given, fileName);
  try {
    MemStg_t* folder = Walk(parts, false);
    return folder->FindFile(fileName) != folder->files.end();
  } catch (const errStg_e&) {
    return false;
  }
}

bool MemStg_t::TestDirPresent(const std::string& given) {
  if (given.empty()) Fail("", kStgErrInvalidArgument);
  std::string normalised = given;
  StgNormalizePath(normalised);
  try {
    Walk(StgSplitPath(normalised, nullptr), false);
    return true;
  } catch (const errStg_e&) {
    return false;
  }
}

void MemStg_t::CreateDir(const std::string& given) {
  if (given.empty()) Fail("", kStgErrInvalidArgument);
  if (TestDirPresent(given)) return;
  std::string normalised = given;
  StgNormalizePath(normalised);
  Walk(StgSplitPath(normalised, nullptr), true);
}

void MemStg_t::DeleteDir(const std::string& given) {
  if (given.empty()) Fail("", kStgErrInvalidArgument);
  std::string normalised = given;
  StgNormalizePath(normalised);
  std::string last;
  // The last part is kept out of the walk: for "a", "b", "c" the walk ends at "b", which forgets
  // "c". A missing folder on the way throws.
  Walk(StgSplitPath(normalised, &last), false)->ForgetChild(last);
}

void MemStg_t::DeleteFile(const std::string& given) {
  std::string fileName;
  MemStg_t* folder = Walk(SplitFileName(given, fileName), false);
  // Erasing destroys the descriptor, so a handle to this file must not be used afterwards. A
  // missing file is ignored, a missing folder throws.
  if (auto found = folder->FindFile(fileName); found != folder->files.end()) folder->files.erase(found);
}

void MemStg_t::List(const std::string& mask, bool wantFiles, bool wantFolders, std::list<std::string>& out) {
  std::string normalised = mask;
  StgNormalizePath(normalised);
  std::string pattern;
  MemStg_t* folder = Walk(StgSplitPath(normalised, &pattern), false);
  // "*.*" is replaced because its dot would otherwise shut out names without one.
  pattern = pattern == "*.*" ? "*" : StgCleanMask(pattern);
  auto add = [&](std::string itemName) {
    // The cleaned pattern is in lower case, so the names must be lowered to match. This works on a
    // copy, which is also what the caller receives.
    std::transform(itemName.begin(), itemName.end(), itemName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (StgMatchMask(itemName, pattern)) out.push_back(std::move(itemName));
  };
  if (wantFolders) {
    for (const auto& child : folder->children) add(child->name);
  }
  if (wantFiles) {
    for (const auto& file : folder->files) add(file->name);
  }
}

Stg_t* MemStg_t::OpenChildStg(const std::string& given, int) {
  if (given.empty()) Fail("", kStgErrInvalidArgument);
  std::string normalised = given;
  StgNormalizePath(normalised);
  return Walk(StgSplitPath(normalised, nullptr), false);
}

Stg_t* MemStg_t::CreateChildStg(const std::string& given, int) {
  if (given.empty()) Fail("", kStgErrInvalidArgument);
  std::string normalised = given;
  StgNormalizePath(normalised);
  return Walk(StgSplitPath(normalised, nullptr), true);
}

// A child belongs to its parent, so releasing it does nothing. A root deletes itself and must
// therefore come from new.
void MemStg_t::Release() {
  if (!parent) delete this;
}

std::string StgCleanMask(const std::string& mask) {
  std::string cleaned;
  for (size_t i = 0; i < mask.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i])));
    const char next = i + 1 < mask.size() ? mask[i + 1] : '\0';
    // Each character is judged by its neighbour in the original mask, not in the cleaned text. In
    // "A**?b" both stars are dropped, the first for the star after it and the second for the "?",
    // which leaves "a?b".
    if ((c == '?' && next == '*') || (c == '*' && (next == '?' || next == '*')) || (c == '@' && next == '@')) continue;
    cleaned += c;
  }
  return cleaned;
}

bool StgMatchMask(const std::string& name, const std::string& pattern) { return StgMatchWildcard(name, pattern, true); }
