/*
 * Flattens the sections of an ini file into one map and answers lookups from it first.
 */
#include "game/app/LocaleStrings.h"

#include "engine/base/TextConversion.h"
#include "game/app/DataFileHost.h"
#include "lib/IniFile.h"

bool LocaleStrings::Load(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) {
    engine_->LoadPropertiesFile("default.xml", true, false);
    return true;
  }
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    // All sections share the map, so a later one overwrites a repeated key.
    for (const auto& [key, entry] : section->second) texts_[key] = Lumo::Utf8ToWide(entry.value);
  }
  return true;
}

std::wstring LocaleStrings::Lookup(const std::string& key) const {
  if (const auto found = texts_.find(key); found != texts_.end()) return found->second;
  std::wstring engineText = engine_->LookupText(key);
  // An empty engine text counts as missing, whereas an empty text in the map is returned as it is.
  if (!engineText.empty()) return engineText;
  return Lumo::WidenString(key);
}
