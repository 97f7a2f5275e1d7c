/*
 * Serves file reads from mapped, scrambled archives and turns to the folder for the rest.
 * MountArchive maps a file, walks its directory once and fills one map from folded names to byte
 * ranges; Open brings a name to the same form and hands out a handle pointing into that map. Each
 * handle carries its own read position, and the reading methods branch on whether it has an entry
 * or a plain file. Entry data stays scrambled in the mapping and is decoded on its way out.
 */
#include "lib/files/PakInterface.h"

#include <algorithm>
#include <climits>

#include "lib/files/PakFormat.h"
#include "platform/CaseBlind.h"
#include "platform/Folders.h"

namespace Lumo {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Keys fold A-Z only, whatever the locale.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAsciiCopy(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), UpperAscii);
  return upper;
}

// The whole mode text has to match, so "r+" counts as writing and goes to the folder.
bool IsReadMode(const char* mode) {
  return Platform::SameNoCase(mode, "r") || Platform::SameNoCase(mode, "rb") || Platform::SameNoCase(mode, "rt");
}

// A path inside the current folder, made relative: the folder's text (either separator,
// any letter case) and one separator dropped from the start of an absolute name.
std::string_view WithoutCurrentFolder(std::string_view name) {
  const bool absolute = (!name.empty() && IsSeparator(name[0])) || (name.size() > 1 && name[1] == ':');
  if (!absolute) return name;
  const std::string folder = Platform::CurrentDirectory() + "/";
  // With no current directory the folder text is just "/", and going on would strip the leading
  // separator from any absolute name.
  if (folder.size() < 2 || name.size() < folder.size()) return name;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    const bool same = IsSeparator(folder[i]) ? IsSeparator(name[i]) : UpperAscii(folder[i]) == UpperAscii(name[i]);
    if (!same) return name;
  }
  // In the folder "/home/game", "/home/game/images/a.png" becomes "images/a.png". The result is a
  // view into the caller's text and lives no longer than it.
  return name.substr(folder.size());
}

// Unscrambled little-endian reads over an archive's bytes; a read past the end fails.
class DirectoryReader {
 public:
  DirectoryReader(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  bool Byte(std::uint8_t& value) {
    if (position_ >= size_) return false;
    value = bytes_[position_++] ^ PakFormat::kScrambleByte;
    return true;
  }
  bool Word(std::uint32_t& value) {
    value = 0;
    // Lowest byte first: the unscrambled bytes 01 02 00 00 give 0x0201, which is 513.
    for (int shift = 0; shift < 32; shift += 8) {
      std::uint8_t byte;
      if (!Byte(byte)) return false;
      value |= static_cast<std::uint32_t>(byte) << shift;
    }
    return true;
  }
  bool Text(std::size_t length, std::string& text) {
    // position_ never exceeds size_, so this subtraction cannot wrap, whereas adding length to the
    // position could.
    if (size_ - position_ < length) {
      position_ = size_;  // the data ran out: nothing after this counts as data
      return false;
    }
    text.resize(length);
    for (std::size_t i = 0; i < length; ++i)
      text[i] = static_cast<char>(bytes_[position_ + i] ^ PakFormat::kScrambleByte);
    position_ += length;
    return true;
  }
  std::size_t Position() const { return position_; }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t position_ = 0;
};

struct DirectoryRecord {
  std::string name;
  std::uint32_t size = 0;
  std::uint64_t fileTime = 0;
};

// The records up to the end record, or up to where the bytes ran out.
std::vector<DirectoryRecord> ReadDirectory(DirectoryReader& reader) {
  std::vector<DirectoryRecord> records;
  std::uint8_t flags;
  while (reader.Byte(flags) && (flags & PakFormat::kEndOfDirectory) == 0) {
    DirectoryRecord record;
    std::uint8_t nameLength;
    std::uint32_t timeLow, timeHigh;
    // The reads run in the order the fields are stored, and the first failure stops the chain. A
    // record cut short is dropped while those before it are kept.
    if (!reader.Byte(nameLength) || !reader.Text(nameLength, record.name) || !reader.Word(record.size) ||
        !reader.Word(timeLow) || !reader.Word(timeHigh)) {
      break;
    }
    record.fileTime = static_cast<std::uint64_t>(timeHigh) << 32 | timeLow;
    records.push_back(std::move(record));
  }
  return records;
}

// The position must lie below the entry's size. The sum fits an int because MountArchive admits no
// archive larger than INT_MAX.
std::uint8_t EntryByte(const PakEntry& entry, int position) {
  return entry.archiveBase[entry.start + position] ^ PakFormat::kScrambleByte;
}

}  // namespace

PakInterface::PakInterface() = default;

PakInterface::~PakInterface() = default;

PakInterface& PakInterface::Instance() {
  // Never destroyed: files may be read until the very end of the process.
  static PakInterface* const instance = [] {
    auto* pak = new PakInterface;
    PublishPakInterface(pak);
    return pak;
  }();
  return *instance;
}

// Builds the key in one pass: runs of separators collapse to one backslash, letters are folded and
// ".." removes the component before it. "a/b/../c" grows to "A\B\", is cut back to "A\" and ends
// as "A\C". On failure the output is left untouched.
bool PakInterface::NormalizeName(std::string_view name, std::string& normalized) {
  name = WithoutCurrentFolder(name);
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const char c = name[i];
    if (IsSeparator(c)) {
      if (out.empty() || out.back() != '\\') out += '\\';
      ++i;
    } else if (c == '.' && i > 0 && IsSeparator(name[i - 1]) && i + 1 < name.size() && name[i + 1] == '.') {
      // Back to just after the separator in front of the previous component.
      const std::size_t before = out.size() >= 2 ? out.rfind('\\', out.size() - 2) : std::string::npos;
      // With no earlier separator the removed component was the first one, so nothing remains:
      // "images/../a.png" becomes "A.PNG".
      out.resize(before == std::string::npos ? 0 : before + 1);
      i += 2;
      // The cut text is empty or already ends in a separator, so the one after ".." is skipped;
      // kept, it would put a backslash in front of a name that became empty.
      if (i < name.size() && IsSeparator(name[i])) ++i;
    } else {
      out += UpperAscii(c);
      ++i;
    }
  }
  // Measured after folding, so a long absolute path inside the current folder can still fit.
  if (out.size() > static_cast<std::size_t>(PakFormat::kMaxNameLength)) return false;
  normalized = std::move(out);
  return true;
}

bool PakInterface::MountArchive(const std::string& path) {
  auto file = Platform::MappedFile::Open(path);
  if (!file) return false;
  const std::uint8_t* base = file->Data();
  const std::size_t fileSize = file->Size();
  // Read positions are ints: a larger archive cannot be served.
  if (fileSize > static_cast<std::size_t>(INT_MAX)) return false;
  // The mapping is kept before the header is checked, because the archive's own entry, made next,
  // points into it even when the mount then fails.
  archives_.push_back(std::move(file));

  std::string ownKey;
  if (!NormalizeName(path, ownKey)) ownKey = UpperAsciiCopy(path);
  // This entry spans the whole file from offset 0, header and directory included.
  entries_[ownKey] = PakEntry{base, path, 0, 0, static_cast<int>(fileSize)};

  DirectoryReader reader(base, fileSize);
  std::uint32_t magic, version;
  if (!reader.Word(magic) || !reader.Word(version) || magic != PakFormat::kMagic || version != PakFormat::kVersion) {
    return false;
  }
  const std::vector<DirectoryRecord> records = ReadDirectory(reader);
  // The reader now stands just after the end record, where the first entry's data begins. The
  // directory stores sizes only, so places are running sums: with data at 100 and sizes 10 and 20,
  // the entries start at 100 and 110. The sum is 64 bits wide so that large sizes cannot wrap it
  // past the check below.
  std::uint64_t start = reader.Position();
  for (const DirectoryRecord& record : records) {
    const std::uint64_t end = start + record.size;
    // An entry whose bytes would run past the archive is refused; the others stay readable.
    if (end <= fileSize) {
      // Assignment replaces an entry of the same key, which is how a later archive wins. The int
      // casts are exact, since end is at most fileSize and that is at most INT_MAX.
      entries_[UpperAsciiCopy(record.name)] =
          PakEntry{base, record.name, record.fileTime, static_cast<int>(start), static_cast<int>(record.size)};
    }
    start = end;
  }
  return true;
}

PakFileHandle* PakInterface::Open(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  std::string key;
  if (IsReadMode(mode) && NormalizeName(name, key)) {
    const auto found = entries_.find(key);
    if (found != entries_.end()) {
      auto* handle = new PakFileHandle;
      // The handle borrows the map's element. Map elements keep their address when others are
      // added, and none is ever erased, so the pointer outlasts the handle.
      handle->entry = &found->second;
      return handle;
    }
  }
  // The folder gets the name as the caller wrote it, not the upper-cased key, which a
  // case-sensitive file system would not find.
  return OpenPlainPakFile(name, mode);
}

int PakInterface::Close(PakFileHandle* handle) {
  if (!handle) return -1;
  if (handle->file) handle->file->Close();
  delete handle;
  return 0;
}

int PakInterface::Seek(PakFileHandle* handle, long offset, int origin) {
  if (!handle) return -1;
  if (!handle->entry) return handle->file->Seek(offset, origin);
  const std::int64_t size = handle->entry->size;
  std::int64_t position = handle->position;
  if (origin == SEEK_SET) position = offset;
  if (origin == SEEK_CUR) position += offset;
  if (origin == SEEK_END) position = size + offset;
  // A target outside the entry is moved to its nearest edge and still reported as success: at 90
  // of 100 bytes, SEEK_CUR with 20 ends at 100. The other methods rely on the position staying
  // within 0 and size.
  handle->position = static_cast<int>(std::clamp<std::int64_t>(position, 0, size));
  return 0;
}

long PakInterface::Tell(PakFileHandle* handle) {
  if (!handle) return -1;
  return handle->entry ? handle->position : handle->file->Tell();
}

size_t PakInterface::Read(void* buffer, size_t elementSize, size_t count, PakFileHandle* handle) {
  if (!handle || !buffer) return 0;
  if (!handle->entry) return handle->file->Read(buffer, elementSize, count);
  if (elementSize == 0) return 0;
  const PakEntry& entry = *handle->entry;
  const auto left = static_cast<size_t>(entry.size - handle->position);
  // Dividing instead of multiplying avoids overflow for a huge count. With 10 bytes left, 3
  // elements of 4 bytes exceed 10 / 4 = 2, so all 10 bytes are copied and the position reaches the
  // end, but only 2 whole elements are reported.
  const size_t wanted = count > left / elementSize ? left : elementSize * count;
  auto* out = static_cast<std::uint8_t*>(buffer);
  const std::uint8_t* in = entry.archiveBase + entry.start + handle->position;
  for (size_t i = 0; i < wanted; ++i) out[i] = in[i] ^ PakFormat::kScrambleByte;
  handle->position += static_cast<int>(wanted);
  return wanted / elementSize;
}

int PakInterface::ReadChar(PakFileHandle* handle) {
  if (!handle) return -1;
  if (!handle->entry) return handle->file->GetChar();
  while (handle->position < handle->entry->size) {
    const std::uint8_t byte = EntryByte(*handle->entry, handle->position++);
    // Bytes come back as 0 to 255, so a 0xFF byte stays distinct from the -1 at the end.
    if (byte != '\r') return byte;
  }
  return -1;
}

int PakInterface::UnreadChar(int character, PakFileHandle* handle) {
  if (!handle) return -1;
  if (!handle->entry) return handle->file->UngetChar(character);
  // The character is not stored; the position steps back one byte and the next read gives the
  // archive's own byte again.
  if (handle->position > 0) --handle->position;
  return character;
}

// Keeps the newline and stores at most length - 1 characters; dropped carriage returns take no
// room. With length 4, "ab\r\ncd" gives "ab\n".
char* PakInterface::ReadLine(char* buffer, int length, PakFileHandle* handle) {
  if (!handle || !buffer || length <= 0) return nullptr;
  if (!handle->entry) return handle->file->ReadLine(buffer, length);
  int stored = 0;
  bool reachedEnd = false;
  while (stored < length - 1) {
    if (handle->position >= handle->entry->size) {
      reachedEnd = true;
      break;
    }
    const std::uint8_t byte = EntryByte(*handle->entry, handle->position++);
    if (byte == '\r') continue;
    buffer[stored++] = static_cast<char>(byte);
    if (byte == '\n') break;
  }
  // A last line without a newline is still returned; only an end with nothing stored gives null.
  if (reachedEnd && stored == 0) return nullptr;
  buffer[stored] = '\0';
  return buffer;
}

int PakInterface::IsAtEnd(PakFileHandle* handle) {
  if (!handle) return 1;
  if (!handle->entry) return handle->file->IsAtEnd() ? 1 : 0;
  // True as soon as the position reaches the size, without a read having to fail first.
  return handle->position >= handle->entry->size ? 1 : 0;
}

bool PakInterface::MatchPattern(PakSearch& search, PakFindData& data) const {
  const std::size_t star = search.pattern.find('*');
  if (star == std::string::npos) return false;
  const std::string_view prefix = std::string_view(search.pattern).substr(0, star);
  const std::string_view suffix = std::string_view(search.pattern).substr(star + 1);
  // Only the first '*' is a wildcard; ".*" is singled out so that names without a dot match too.
  const bool anyEnding = suffix.empty() || suffix == ".*";

  auto next = entries_.begin();
  // The search remembers a key, not an iterator, and resumes at the element after it; an empty key
  // means the start.
  if (!search.lastKey.empty()) {
    next = entries_.find(search.lastKey);
    if (next == entries_.end()) return false;
    ++next;
  }
  for (; next != entries_.end(); ++next) {
    const std::string& key = next->first;
    if (!key.starts_with(prefix)) continue;
    // The length test keeps prefix and suffix from sharing characters: "AB*BC" must not match
    // "ABC".
    if (!anyEnding && (key.size() < prefix.size() + suffix.size() || !key.ends_with(suffix))) continue;
    const PakEntry& entry = next->second;
    data = PakFindData();
    data.creationTime = data.lastAccessTime = data.lastWriteTime = entry.fileTime;
    data.sizeLow = static_cast<std::uint32_t>(entry.size);
    const std::size_t slash = entry.storedName.rfind('\\');
    data.fileName = slash == std::string::npos ? entry.storedName : entry.storedName.substr(slash + 1);
    search.lastKey = key;
    return true;
  }
  return false;
}

PakSearch* PakInterface::FindFirst(const char* pattern, PakFindData* data) {
  if (!pattern || !data) return nullptr;
  auto search = std::make_unique<PakSearch>();
  // A pattern too long for any archive name still searches the folder.
  if (!NormalizeName(pattern, search->pattern)) search->pattern = pattern;
  // On success the caller owns the search and gives it back through FindEnd; otherwise it is freed
  // here.
  if (MatchPattern(*search, *data) || NextFolderMatch(*search, *data)) return search.release();
  return nullptr;
}

int PakInterface::FindNext(PakSearch* search, PakFindData* data) {
  if (!search || !data) return 0;
  // When the archive matches run out, the same call goes on to the folder, so the caller sees one
  // unbroken list.
  if (!search->inFolder && MatchPattern(*search, *data)) return 1;
  return NextFolderMatch(*search, *data) ? 1 : 0;
}

int PakInterface::FindEnd(PakSearch* search) {
  delete search;
  return 1;
}

}  // namespace Lumo
