#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// Names compare byte by byte as unsigned values after folding only A-Z to a-z, so "_"
// sorts before every letter and two spellings that differ only in ASCII case are one name.
struct IniNameLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

// One key of a section: its value and the comment lines (";..." CR LF each) above it.
struct IniKeyEntry {
  std::string value;
  std::string comment;
};

// One section of an ini document: keys in name order, and the comment above its header.
class IniSection {
 public:
  using Entries = std::map<std::string, IniKeyEntry, IniNameLess>;

  std::string comment;

  Entries::const_iterator Find(std::string_view key) const;
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }
  bool HasKey(std::string_view key) const;

  // None of the getters inserts a missing key.
  void GetString(std::string_view key, const char* defaultText, std::string& out) const;
  int GetInt(std::string_view key, int defaultValue) const;        // atoi of the value
  float GetFloat(std::string_view key, float defaultValue) const;  // atof of the value
  uint32_t GetHex(std::string_view key, uint32_t defaultValue) const;

  // Inserts the key or replaces its value; an existing key keeps its comment.
  void SetString(std::string_view key, std::string_view value);

 private:
  friend class IniFile_t;
  IniKeyEntry& Entry(std::string_view key);

  Entries entries_;
};

// An ini document: named sections of keys and values, keeping the comment lines that
// stood above each header and key so that a document read and written back keeps them.
// Lines end only at CR LF; ";" and "[" mean something only as a line's first character.
class IniFile_t {
 public:
  using Sections = std::map<std::string, IniSection, IniNameLess>;

  IniFile_t() = default;
  virtual ~IniFile_t() = default;

  // Reads the file through the archive-aware file functions. A file that cannot be read
  // leaves the document as it was.
  void Load(const std::string& path, bool clearFirst);
  void Parse(const char* text, size_t length, bool clearFirst);
  // Writes the document in name order, replacing the file whole; false when it could not
  // be written, and the old file then stays.
  bool Save(const std::string& path) const;

  size_t SectionCount() const { return sections_.size(); }
  Sections::iterator SectionsBegin() { return sections_.begin(); }
  Sections::iterator SectionsEnd() { return sections_.end(); }

  // The section of that name, inserted empty when missing: a mere lookup adds the name.
  IniSection& Section(std::string_view name);
  void GetString(std::string_view section, std::string_view key, const char* defaultText, std::string& out);

 private:
  Sections sections_;
};
