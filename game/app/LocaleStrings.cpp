#include "game/app/LocaleStrings.h"

#include <memory>

#include "engine/base/TextConversion.h"
#include "game/app/GameContext.h"
#include "lib/IniFile.h"

namespace {

std::unique_ptr<LocaleStrings>& Instance() {
  static std::unique_ptr<LocaleStrings> instance;
  return instance;
}

}  // namespace

LocaleStrings& LocaleStrings::Get() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<LocaleStrings>();
  return *instance;
}

void LocaleStrings::Destroy() {
  if (auto& instance = Instance()) *instance = LocaleStrings();
}

bool LocaleStrings::Load(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) {
    Lumo::GameContext::Current().LoadPropertiesFile("default.xml", true, false);
    return true;
  }
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    for (const auto& [key, entry] : section->second) texts_[key] = Lumo::Utf8ToWide(entry.value);
  }
  return true;
}

std::wstring LocaleStrings::Lookup(const std::string& key) const {
  if (const auto found = texts_.find(key); found != texts_.end()) return found->second;
  std::wstring engineText = Lumo::GameContext::Current().LookupText(key);
  if (!engineText.empty()) return engineText;
  return Lumo::WidenString(key);
}
