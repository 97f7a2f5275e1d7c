/*
 * Turns ini text into nested name-ordered maps and back. Load reads a whole file into a buffer and
 * hands it to Parse, which fills sections and keys through Section and Entry; both insert a name
 * that is missing. The typed getters of a section only search, while the document's own GetString
 * goes through Section and so can add an empty section. Save walks the maps, so the output follows
 * name order rather than the order of the text read.
 */
#include "lib/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/files/ArchiveFiles.h"
#include "platform/AtomicFile.h"

namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Strips spaces only, so a tab stays part of the text. The result points into the caller's text
// and lives no longer than that does.
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

bool IniNameLess::operator()(std::string_view a, std::string_view b) const {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
    const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
    // Folding to lower case matters for the order: "_" is 95 and "b" is 98, so "a_" sorts before
    // "aB".
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

IniSection::Entries::const_iterator IniSection::Find(std::string_view key) const { return entries_.find(key); }

bool IniSection::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void IniSection::GetString(std::string_view key, const char* defaultText, std::string& out) const {
  const auto found = entries_.find(key);
  if (found != entries_.end())
    out = found->second.value;
  else
    out = defaultText ? defaultText : "";
}

// The default stands for a missing key only. A present value goes through atoi, so "12abc" gives
// 12 and "abc" gives 0.
int IniSection::GetInt(std::string_view key, int defaultValue) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? defaultValue : std::atoi(found->second.value.c_str());
}

float IniSection::GetFloat(std::string_view key, float defaultValue) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? defaultValue : static_cast<float>(std::atof(found->second.value.c_str()));
}

uint32_t IniSection::GetHex(std::string_view key, uint32_t defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return defaultValue;
  unsigned int value = 0;
  // A value that starts with no hexadecimal digit keeps the default.
  return std::sscanf(found->second.value.c_str(), "%x", &value) == 1 ? value : defaultValue;
}

void IniSection::SetString(std::string_view key, std::string_view value) { Entry(key).value = value; }

// Map nodes do not move on insertion, so the returned reference stays valid while other keys are
// added.
IniKeyEntry& IniSection::Entry(std::string_view key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) found = entries_.emplace(std::string(key), IniKeyEntry{}).first;
  return found->second;
}

IniSection& IniFile_t::Section(std::string_view name) {
  auto found = sections_.find(name);
  if (found == sections_.end()) found = sections_.emplace(std::string(name), IniSection{}).first;
  return found->second;
}

void IniFile_t::GetString(std::string_view section, std::string_view key, const char* defaultText, std::string& out) {
  Section(section).GetString(key, defaultText, out);
}

void IniFile_t::Load(const std::string& path, bool clearFirst) {
  Lumo::PakFileHandle* file = Lumo::PakFileOpen(path.c_str(), "rb");
  if (!file) return;
  std::vector<char> buffer;
  bool measured = false;
  if (Lumo::PakFileSeek(file, 0, SEEK_END) == 0) {
    const long length = Lumo::PakFileTell(file);
    if (length >= 0 && Lumo::PakFileSeek(file, 0, SEEK_SET) == 0) {
      buffer.resize(static_cast<size_t>(length));
      // The second resize cuts the buffer to the bytes really read, so a short read leaves no zero
      // bytes at the end.
      buffer.resize(Lumo::PakFileRead(buffer.data(), 1, buffer.size(), file));
      measured = true;
    }
  }
  Lumo::PakFileClose(file);
  if (measured) Parse(buffer.data(), buffer.size(), clearFirst);
}

void IniFile_t::Parse(const char* text, size_t length, bool clearFirst) {
  // This comes before the clearing, so an empty text leaves the sections in place even when
  // clearFirst is set.
  if (length == 0 || !text) return;
  // The text ends at its first NUL byte.
  std::string_view rest(text, strnlen(text, length));
  if (clearFirst) sections_.clear();

  // Until the first header sets this, key lines are skipped, but comment lines still gather and go
  // to that header.
  IniSection* current = nullptr;
  std::string pending;
  for (;;) {
    const size_t end = rest.find(kLineEnd);
    const std::string_view line = rest.substr(0, end);
    if (line.starts_with(';')) {
      pending.append(line).append(kLineEnd);
    } else if (line.starts_with('[')) {
      std::string_view name = line.substr(1);
      // The name ends at the first "]", or at the line's end without one. A repeated header
      // continues the section already stored.
      current = &Section(name.substr(0, name.find(']')));
      if (!pending.empty()) current->comment = std::move(pending);
      pending.clear();
    } else if (current) {
      // Only the first "=" splits and only the key is trimmed: "a = b=c" stores " b=c" under "a".
      // A repeated key takes the later value.
      if (const size_t equals = line.find('='); equals != std::string_view::npos) {
        IniKeyEntry& entry = current->Entry(TrimBlanks(line.substr(0, equals)));
        entry.value = line.substr(equals + 1);
        if (!pending.empty()) entry.comment = pending;
      } else if (const std::string_view key = TrimBlanks(line); !key.empty()) {
        current->Entry(key).value.clear();
      }
      pending.clear();
    }
    // Tested after the line is handled, so a last line without CR LF still counts.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + kLineEnd.size());
  }
}

bool IniFile_t::Save(const std::string& path) const {
  std::string text;
  for (const auto& [name, section] : sections_) {
    // Stored comment lines each carry their own CR LF, so the header can follow directly.
    text.append(section.comment).append("[").append(name).append("]").append(kLineEnd);
    for (const auto& [key, entry] : section.entries_) {
      if (key.empty()) continue;
      text.append(entry.comment).append(key).append("=").append(entry.value).append(kLineEnd);
    }
  }
  return Platform::WriteFileAtomically(path, text);
}
