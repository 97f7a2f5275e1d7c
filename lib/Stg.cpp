/*
 * Holds what storages share wherever they are kept: ownership of child storages, copying, and
 * helpers for paths, file kinds and wildcards. Copying goes through the virtual methods, so source
 * and destination may be of different kinds; a folder's files go through CopyFileTo first, then
 * its subfolders are copied recursively. Children taken out of the tree move to forgotten_, which
 * keeps pointers to them valid. StgSplitPath and StgFileKind neither convert "/" nor fold case, so
 * they rely on names already normalised.
 */
#include "lib/Stg.h"
#include "platform/CaseBlind.h"


#include <algorithm>
#include <cctype>
#include <utility>

// path is declared before name, so it is built from stgName before the move empties it. A parent
// path of "a\b" and the name "c" give "a\b\c".
Stg_t::Stg_t(Stg_t* parentStg, std::string stgName, int stgMode)
    : mode(stgMode),
      parent(parentStg),
      path(parentStg ? parentStg->path + "\\" + stgName : stgName),
      name(std::move(stgName)) {}

Stg_t::~Stg_t() = default;

Stg_t* Stg_t::FindChild(const std::string& childName) const {
  for (const auto& child : children) {
    if (child->name == childName) return child.get();
  }
  return nullptr;
}

Stg_t* Stg_t::AdoptChild(std::unique_ptr<Stg_t> child) {
  children.push_back(std::move(child));
  return children.back().get();
}

void Stg_t::ForgetChild(const std::string& childName) {
  const auto found =
      std::find_if(children.begin(), children.end(), [&](const auto& child) { return child->name == childName; });
  if (found == children.end()) return;
  forgotten_.push_back(std::move(*found));
  children.erase(found);
}

void Stg_t::ForgetAllChildren() {
  for (auto& child : children) forgotten_.push_back(std::move(child));
  children.clear();
}

namespace {

// An open file that is closed when a failure leaves the scope before Close was called.
class OpenedFile {
 public:
  OpenedFile(Stg_t* storage, const std::string& fileName, bool write)
      : storage_(storage), handle_(storage->OpenFile(fileName, write)) {}
  ~OpenedFile() {
    if (!handle_) return;
    try {
      storage_->CloseFile(handle_);
    } catch (const errStg_e&) {
      // The failure that unwinds is the one to report.
    }
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  FileDescr_t* Handle() const { return handle_; }
  // The handle is cleared before CloseFile runs, so if that throws, the destructor doesn't close
  // the file a second time.
  void Close() { storage_->CloseFile(std::exchange(handle_, nullptr)); }

 private:
  Stg_t* storage_;
  FileDescr_t* handle_;
};

}  // namespace

void Stg_t::CopyFileTo(Stg_t* destination, const std::string& destinationName, const std::string& sourceName) {
  OpenedFile source(this, sourceName, false);
  // A compressed file whose header failed the checks still reports the header's size,
  // which may be anything; such a file fails at its first read, so an empty read comes
  // first and the size is trusted only after it.
  const uint32_t size = FileSize(source.Handle());
  uint32_t count = 0;
  ReadFile(source.Handle(), nullptr, 0, &count);
  std::vector<uint8_t> bytes(size);
  // count becomes the number of bytes delivered, and only that many are written to the
  // destination.
  ReadFile(source.Handle(), bytes.data(), size, &count);
  source.Close();
  // The destination is opened only once the source is read: a source that cannot be read
  // leaves the destination's old file as it was.
  OpenedFile target(destination, destinationName, true);
  destination->WriteFile(target.Handle(), bytes.data(), count, nullptr);
  target.Close();
}

void Stg_t::CopyAllTo(Stg_t* destination, const char* excludedFolder) {
  if (StgSame(this, destination)) return;
  std::list<std::string> files;
  List("*", true, false, files);
  for (const auto& file : files) CopyFileTo(destination, file, file);

  std::list<std::string> folders;
  List("*", false, true, folders);
  for (const auto& folder : folders) {
    // A null or empty name excludes nothing. The name is passed down the recursion, so "save" also
    // skips "a\save".
    if (excludedFolder && *excludedFolder && Platform::SameNoCase(folder, excludedFolder)) continue;
    Stg_t* from = OpenChildStg(folder, 0);
    Stg_t* to = destination->CreateChildStg(folder, 0);
    from->CopyAllTo(to, excludedFolder);
    from->Release();
    to->Release();
  }
}

// Names are checked one at a time as the copy goes, and nothing is undone here: if the third of
// five files exists already, the first two have been copied when the error is thrown.
void Stg_t::CopyNewTo(Stg_t* destination) {
  if (StgSame(this, destination)) return;
  std::list<std::string> files;
  List("*", true, false, files);
  for (const auto& file : files) {
    if (destination->TestFilePresent(file)) throw errStg_e(file, file, kStgErrFileExists, kStgOpNone);
    CopyFileTo(destination, file, file);
  }
  std::list<std::string> folders;
  List("*", false, true, folders);
  for (const auto& folder : folders) {
    Stg_t* from = OpenChildStg(folder, 0);
    if (destination->TestDirPresent(folder)) throw errStg_e(folder, folder, kStgErrStorageExists, kStgOpNone);
    Stg_t* to = destination->CreateChildStg(folder, 0);
    // The check above found no such folder at the destination, so its contents can go in without
    // further checks.
    from->CopyAllTo(to, nullptr);
    from->Release();
    to->Release();
  }
}

void StgRead(FileDescr_t* handle, void* buffer, uint32_t length, uint32_t* count) {
  if (!handle) throw errStg_e("", "", kStgErrInvalidArgument, kStgOpReadFile);
  handle->Read(buffer, length, count);
}

uint32_t StgSize(FileDescr_t* handle) {
  if (!handle) throw errStg_e("", "", kStgErrInvalidArgument, kStgOpSize);
  return handle->Size();
}

bool StgSame(const Stg_t* a, const Stg_t* b) {
  if (!a || !b) return false;
  if (a == b) return true;
  // Memory storages match by identity alone, since their paths name no folder on disk.
  if (a->IsMemory() || b->IsMemory()) return false;
  return Platform::SameNoCase(a->path, b->path);
}

// Converts in place: "Data/Maps/" becomes "data\maps". The cast matters because tolower is
// undefined for negative char values other than EOF.
void StgNormalizePath(std::string& path) {
  for (char& c : path) {
    c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!path.empty() && path.back() == '\\') path.pop_back();
}

// The path "a\b\c" gives "a" and "b" with "c" in last, or all three parts without it. Doubled or
// trailing separators give empty parts, and an empty path gives none.
std::vector<std::string> StgSplitPath(const std::string& path, std::string* last) {
  std::vector<std::string> parts;
  if (last) last->clear();
  if (path.empty()) return parts;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('\\', start);
    parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (last) {
    *last = std::move(parts.back());
    parts.pop_back();
  }
  return parts;
}

StgFileKind_t StgFileKind(const std::string& name) {
  if (name.find(".cdf") != std::string::npos) return StgFileKind_t::kCompressed;
  if (name.find(".cda") != std::string::npos) return StgFileKind_t::kUnsupported;
  return StgFileKind_t::kPlain;
}

// With digitHash, "#" in the pattern matches a digit and not a literal "#".
bool StgMatchWildcard(const std::string& name, const std::string& pattern, bool digitHash) {
  // Iterative glob match with one backtracking point for the last "*" seen.
  size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  auto fold = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' ||
                (digitHash && pattern[p] == '#' && std::isdigit(static_cast<unsigned char>(name[n]))) ||
                (!(digitHash && pattern[p] == '#') && fold(pattern[p]) == fold(name[n])))) {
      ++p;
      ++n;
    } else if (starP != std::string::npos) {
      // Let the last "*" take one more character and try again. For "abcb" against "a*b", "b"
      // first matches at index 1, but the pattern then ends too early, so the star grows until "b"
      // matches at index 3.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
