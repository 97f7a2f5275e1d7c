#pragma once

#include <map>
#include <string>
#include <string_view>

// Every text the game shows, looked up by a narrow key in one table of wide texts read at
// start-up from a UTF-8 ini file. A key the table lacks falls back to the engine's string
// table and then to the key itself, so a missing translation shows the key, not nothing.
class LocaleStrings {
 public:
  // The program-wide table, created empty on the first call.
  static LocaleStrings& Get();
  // Empties the table: the one Get gives stays, so that whoever holds it holds an empty one.
  static void Destroy();

  // Every key of every section; a key met in several sections keeps the text of the last
  // section in name order. A file without sections makes the engine load its own string
  // table from "default.xml" instead. Always true.
  bool Load(const std::string& path);
  std::wstring Lookup(const std::string& key) const;

 private:
  std::map<std::string, std::wstring, std::less<>> texts_;
};

