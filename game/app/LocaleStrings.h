#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Lumo {
class DataFileHost;
}

// Every text the game shows, looked up by a narrow key in one table of wide texts read at
// start-up from a UTF-8 ini file. A key the table lacks falls back to the engine's string
// table and then to the key itself, so a missing translation shows the key, not nothing.
// The application holds the program's one table and hands it to whoever shows texts.
class LocaleStrings {
 public:
  // Empty; the engine's string table is reached through the host, which outlives it.
  explicit LocaleStrings(Lumo::DataFileHost& engine) : engine_(&engine) {}

  // Every key of every section; a key met in several sections keeps the text of the last
  // section in name order. A file without sections makes the engine load its own string
  // table from "default.xml" instead. Always true.
  bool Load(const std::string& path);
  std::wstring Lookup(const std::string& key) const;

 private:
  // Never null.
  Lumo::DataFileHost* engine_;
  std::map<std::string, std::wstring, std::less<>> texts_;
};
