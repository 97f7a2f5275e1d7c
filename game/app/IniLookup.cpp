/*
 * Finds sections by walking the loaded document and reads keys from them.
 */
#include "game/app/IniLookup.h"

#include <iterator>

#include "lib/IniFile.h"

const IniSection& FindIniSection(IniFile_t& file, std::string_view name) {
  // Static, so the reference returned for a missing section stays valid after the call.
  static const IniSection kEmpty;
  const IniNameLess less;
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    // Two names match when neither sorts before the other.
    if (!less(section->first, name) && !less(name, section->first)) return section->second;
  }
  return kEmpty;
}

int IniSectionKeyCount(const IniSection& section) {
  return static_cast<int>(std::distance(section.begin(), section.end()));
}

std::string IniText(const IniSection& section, std::string_view key) {
  std::string value;
  section.GetString(key, "", value);
  return value;
}
