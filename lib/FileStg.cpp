#include "lib/FileStg.h"


#include <algorithm>
#include <cctype>
#include <limits>

#include "lib/MemStg.h"
#include "lib/PackFile.h"
#include "platform/CaseBlind.h"
#include "platform/FileSystem.h"

namespace {

// The root folder storages OpenStg made and that are still in use, in order of creation.
// Whatever is left at process exit is destroyed then.
class StgRegistry {
 public:
  static StgRegistry& Instance() {
    static StgRegistry registry;
    return registry;
  }
  ~StgRegistry() {
    while (!roots_.empty()) {
      FileStg_t* root = roots_.front();
      roots_.erase(roots_.begin());
      delete root;
    }
  }
  FileStg_t* Find(const std::string& path) const {
    for (FileStg_t* root : roots_) {
      if (Platform::SameNoCase(root->path, path)) return root;
    }
    return nullptr;
  }
  void Add(FileStg_t* root) { roots_.push_back(root); }
  void Remove(FileStg_t* root) { roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end()); }

 private:
  std::vector<FileStg_t*> roots_;
};

StgRetryQuestion& RetryQuestion() {
  static StgRetryQuestion question = [](const std::string&, const std::string&) { return false; };
  return question;
}

// Storage paths ("\" separators) are handed to the file-system module as they are: it finds
// each part without regard to case.

// Makes sure the folder exists, creating it (its parent must exist) when asked.
bool EnterFolder(const std::string& stgPath, bool create) {
  return Platform::IsFolder(stgPath) || (create && Platform::MakeFolder(stgPath));
}

// Walks the parts below the start folder, creating what is missing when asked.
bool WalkFolders(std::string folder, const std::vector<std::string>& parts, bool create) {
  for (const auto& part : parts) {
    if (part.empty()) continue;
    folder += "\\" + part;
    if (!EnterFolder(folder, create)) return false;
  }
  return true;
}

bool ClimbsOut(const std::vector<std::string>& parts) {
  return std::find(parts.begin(), parts.end(), "..") != parts.end();
}

// The file system reads a name only up to a NUL byte, so such a name would reach another
// entry than the one it spells: the storage's own folder, or one above it.
bool HoldsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

// A name of separators only (or nothing) names the storage's own folder, not an entry in it.
bool NamesNothingBelow(const std::vector<std::string>& parts) {
  return std::all_of(parts.begin(), parts.end(), [](const std::string& part) { return part.empty(); });
}

// Root paths keep the caller's spelling: only the separators are unified.
std::string RootPath(const char* path) {
  std::string root(path);
  std::replace(root.begin(), root.end(), '/', '\\');
  if (root.size() > 1 && root.back() == '\\') root.pop_back();
  return root;
}

}  // namespace

void SetStgRetryQuestion(StgRetryQuestion question) { RetryQuestion() = std::move(question); }

Stg_t* OpenStg(const char* path, int mode) {
  if (!path || !*path) return new MemStg_t(nullptr, "Mem", 0);
  const std::string root = RootPath(path);
  if (FileStg_t* open = StgRegistry::Instance().Find(root)) {
    ++open->refcount;
    return open;
  }
  const auto parts = StgSplitPath(root, nullptr);
  // An absolute root starts at "/", whose first part is empty.
  const bool absolute = root.front() == '\\';
  const std::string first = absolute ? "" : parts.front();
  if (!absolute && !EnterFolder(first, true)) return nullptr;
  if (!WalkFolders(first, std::vector<std::string>(parts.begin() + 1, parts.end()), true)) return nullptr;
  auto* storage = new FileStg_t(nullptr, root, mode);
  storage->refcount = 1;
  StgRegistry::Instance().Add(storage);
  return storage;
}

Stg_t* OpenStgString(const std::string& path, int mode) { return path.empty() ? nullptr : OpenStg(path.c_str(), mode); }

FileStg_t::FileStg_t(Stg_t* parentStg, std::string stgName, int stgMode)
    : Stg_t(parentStg, std::move(stgName), stgMode) {}

FileStg_t::~FileStg_t() = default;

void FileStg_t::Fail(const std::string& fileName, int code, int operation) const {
  throw errStg_e(path, fileName, code, operation);
}

std::string FileStg_t::Normalised(const std::string& given, int operation) const {
  if (given.empty()) Fail("", kStgErrInvalidArgument, operation);
  std::string normalised = given;
  StgNormalizePath(normalised);
  const auto parts = StgSplitPath(normalised, nullptr);
  if (HoldsNul(given) || NamesNothingBelow(parts) || ClimbsOut(parts)) Fail(given, kStgErrInvalidArgument, operation);
  return normalised;
}

std::string FileStg_t::PathBelowRoot() const {
  if (!parent) return "";
  const std::string above = static_cast<const FileStg_t*>(parent)->PathBelowRoot();
  return above.empty() ? name : above + "\\" + name;
}

std::string FileStg_t::DiskPath(const std::string& normalisedName) const { return path + "\\" + normalisedName; }

FileDescr_t* FileStg_t::Checked(FileDescr_t* handle, int operation) const {
  if (!handle) Fail("", kStgErrInvalidArgument, operation);
  return handle;
}

Stg_t* FileStg_t::WalkPath(const std::vector<std::string>* parts, int create) {
  if (!parts || parts->empty()) return this;
  const std::string& part = parts->front();
  Stg_t* child = FindChild(part);
  if (!child) {
    if (part == ".." || HoldsNul(part) || !EnterFolder(path + "\\" + part, create == 1)) {
      Fail(part, kStgErrInvalidDirectory, kStgOpNone);
    }
    child = AdoptChild(std::make_unique<FileStg_t>(this, part, mode));
  }
  const std::vector<std::string> rest(parts->begin() + 1, parts->end());
  return child->WalkPath(&rest, create);
}

FileDescr_t* FileStg_t::OpenFile(const std::string& given, bool write) {
  const int operation = write ? kStgOpOpenFileWrite : kStgOpOpenFileRead;
  const std::string normalised = Normalised(given, operation);
  std::string fileName;
  const auto parts = StgSplitPath(normalised, &fileName);
  if (fileName.empty()) Fail(given, kStgErrInvalidArgument, operation);
  auto* folder = static_cast<FileStg_t*>(WalkPath(&parts, write ? 1 : 0));

  // The kind follows from the name below the root only: the root's own folders may be
  // named anything.
  const std::string below = folder->PathBelowRoot();
  const StgFileKind_t kind = StgFileKind(below.empty() ? fileName : below + "\\" + fileName);
  if (kind == StgFileKind_t::kUnsupported) Fail(given, kStgErrNotRealized, kStgOpNone);

  // A file being written is a new file beside the old one until its close puts it in the
  // old one's place: a crash or a failed write in between leaves the old file whole.
  const std::string disk = folder->DiskPath(fileName);
  std::unique_ptr<Platform::File> file =
      write ? Platform::File::OpenForReplacing(disk) : Platform::File::OpenForReading(disk);
  if (!file) Fail(given, kStgErrInvalidArgument, operation);

  auto descriptor = std::make_unique<FileDescr_t>();
  descriptor->owner = this;
  descriptor->name = fileName;
  descriptor->writeMode = write ? 1 : 0;
  if (mode != 0 || kind == StgFileKind_t::kCompressed) {
    descriptor->kind = StgFileKind_t::kCompressed;
    descriptor->packFile = std::make_unique<PackFile_t>(std::move(file), write);
  } else {
    descriptor->file = std::move(file);
  }
  return descriptor.release();
}

void FileStg_t::CloseFile(FileDescr_t* handle) {
  std::unique_ptr<FileDescr_t> descriptor(Checked(handle, kStgOpCloseFile));
  const bool closed = descriptor->packFile ? descriptor->packFile->Finish() : descriptor->file->Close();
  // A written file takes the old one's place only now; failing that must not pass unnoticed.
  if (!closed && descriptor->writeMode) Fail(descriptor->name, kStgErrWrite, kStgOpNone);
}

void FileStg_t::ReadFile(FileDescr_t* handle, void* buffer, uint32_t length, uint32_t* count) {
  Checked(handle, kStgOpReadFile);
  if (handle->packFile) {
    if (handle->packFile->Read(buffer, length, count) != 0) Fail(handle->name, kStgErrRead, kStgOpNone);
    return;
  }
  const std::int64_t got = handle->file->Read(buffer, length);
  if (got < 0) Fail(handle->name, kStgErrRead, kStgOpNone);
  if (count) *count = static_cast<uint32_t>(got);
}

void FileStg_t::WriteFile(FileDescr_t* handle, const void* bytes, uint32_t length, uint32_t* count) {
  Checked(handle, kStgOpWriteFile);
  if (!handle->writeMode) Fail("", kStgErrInvalidFileMode, kStgOpNone);
  if (handle->packFile) {
    if (handle->packFile->Write(bytes, length, count) != 0) Fail(handle->name, kStgErrWrite, kStgOpNone);
    return;
  }
  if (!handle->file->Write(bytes, length)) Fail(handle->name, kStgErrWrite, kStgOpNone);
  if (count) *count = length;
}

void FileStg_t::SeekFile(FileDescr_t* handle, int origin, int32_t offset, uint32_t* position) {
  Checked(handle, kStgOpSeek);
  if (handle->packFile) {
    if (handle->packFile->Seek(origin, offset, position) != 0) Fail(handle->name, kStgErrSeek, kStgOpNone);
    return;
  }
  using Origin = Platform::File::Origin;
  const Origin from = origin == 1 ? Origin::kCurrent : origin == 2 ? Origin::kEnd : Origin::kStart;
  const std::optional<std::uint64_t> moved = handle->file->Seek(offset, from);
  if (!moved || *moved > std::numeric_limits<uint32_t>::max()) Fail(handle->name, kStgErrSeek, kStgOpNone);
  if (position) *position = static_cast<uint32_t>(*moved);
}

uint32_t FileStg_t::FileSize(FileDescr_t* handle) {
  Checked(handle, kStgOpSize);
  if (handle->packFile) return handle->packFile->RawSize();
  const std::optional<std::uint64_t> size = handle->file->Size();
  if (!size) Fail(handle->name, kStgErrFileSize, kStgOpNone);
  return static_cast<uint32_t>(*size);
}

bool FileStg_t::TestFilePresent(const std::string& given) {
  return Platform::IsFile(DiskPath(Normalised(given, kStgOpTestFilePresent)));
}

bool FileStg_t::TestDirPresent(const std::string& given) {
  return Platform::IsFolder(DiskPath(Normalised(given, kStgOpTestDirPresent)));
}

void FileStg_t::CreateDir(const std::string& given) {
  const std::string normalised = Normalised(given, kStgOpCreateDir);
  if (Platform::IsFolder(DiskPath(normalised))) return;
  if (!WalkFolders(path, StgSplitPath(normalised, nullptr), true)) Fail(given, kStgErrInvalidDirectory, kStgOpNone);
}

void FileStg_t::RemoveFolderAsking(const std::string& normalisedName, const std::string& reportedName) {
  const std::string disk = DiskPath(normalisedName);
  while (!Platform::RemoveFolder(disk)) {
    if (!RetryQuestion()(path + "\\" + normalisedName, "Cannot delete Directory")) {
      Fail(reportedName, kStgErrInvalidDirectory, kStgOpNone);
    }
  }
}

void FileStg_t::RemoveFileAsking(const std::string& normalisedName, const std::string& reportedName) {
  const std::string disk = DiskPath(normalisedName);
  // A file's own read-only mark does not keep it from being deleted here, so there is no
  // mark to clear before trying again.
  for (;;) {
    if (Platform::RemoveFile(disk)) return;
    if (!Platform::EntryExists(disk)) Fail(reportedName, kStgErrDeleting, kStgOpNone);
    if (!RetryQuestion()(path + "\\" + normalisedName, "Cannot delete file")) {
      Fail(reportedName, kStgErrDeleting, kStgOpNone);
    }
  }
}

void FileStg_t::DeleteDir(const std::string& given) {
  const std::string normalised = Normalised(given, kStgOpDeleteDir);
  if ((path + "\\" + normalised).find(".svn") != std::string::npos) return;
  ForgetChild(given);
  RemoveFolderAsking(normalised, given);
}

void FileStg_t::DeleteFile(const std::string& given) { RemoveFileAsking(Normalised(given, kStgOpDeleteFile), given); }

void FileStg_t::Clear() {
  if (path.find(".svn") != std::string::npos) return;
  std::list<std::string> files;
  List("*", true, false, files);
  for (const auto& file : files) RemoveFileAsking(file, path + "\\" + file);
  std::list<std::string> folders;
  List("*", false, true, folders);
  for (const auto& folder : folders) {
    Stg_t* child = OpenChildStg(folder, 0);
    child->Clear();
    child->Release();
    RemoveFolderAsking(folder, path);
  }
  ForgetAllChildren();
}

void FileStg_t::List(const std::string& mask, bool wantFiles, bool wantFolders, std::list<std::string>& out) {
  std::string normalised = mask;
  StgNormalizePath(normalised);
  std::string pattern;
  const auto parts = StgSplitPath(normalised, &pattern);
  if (ClimbsOut(parts) || HoldsNul(mask)) return;
  if (pattern == "*.*") pattern = "*";
  std::string folderPath = path;
  for (const auto& part : parts) folderPath += "\\" + part;

  const auto entries = Platform::ListFolder(folderPath);
  if (!entries) return;
  std::vector<std::string> names;
  for (const Platform::FolderEntry& entry : *entries) {
    if (!(entry.isFolder ? wantFolders : wantFiles)) continue;
    std::string entryName = entry.name;
    std::transform(entryName.begin(), entryName.end(), entryName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (StgMatchWildcard(entryName, pattern, false)) names.push_back(std::move(entryName));
  }
  // The file system's own order is arbitrary here; name order keeps listings repeatable.
  std::sort(names.begin(), names.end());
  out.insert(out.end(), names.begin(), names.end());
}

Stg_t* FileStg_t::ChildStorage(const std::string& given, int childMode, bool create) {
  const auto parts = StgSplitPath(Normalised(given, kStgOpOpenStg), nullptr);
  Stg_t* reached = WalkPath(&parts, create ? 1 : 0);
  reached->mode = childMode;
  return reached;
}

Stg_t* FileStg_t::OpenChildStg(const std::string& given, int childMode) {
  return ChildStorage(given, childMode, false);
}

Stg_t* FileStg_t::CreateChildStg(const std::string& given, int childMode) {
  return ChildStorage(given, childMode, true);
}

void FileStg_t::Release() {
  if (parent) return;  // a child belongs to its parent until the parent goes
  if (--refcount > 0) return;
  StgRegistry::Instance().Remove(this);
  delete this;
}
