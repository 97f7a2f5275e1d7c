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

constexpr wchar_t kReplacementCharacter = 0xFFFD;

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

LocaleStrings& LocaleStrings::Get() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<LocaleStrings>();
  return *instance;
}

void LocaleStrings::Destroy() { Instance().reset(); }

bool LocaleStrings::Load(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  if (file.SectionCount() == 0) {
    Lumo::GameContext::Current().LoadPropertiesFile("default.xml", true, false);
    return true;
  }
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    for (const auto& [key, entry] : section->second) texts_[key] = Utf8ToWide(entry.value);
  }
  return true;
}

std::wstring LocaleStrings::Lookup(const std::string& key) const {
  if (const auto found = texts_.find(key); found != texts_.end()) return found->second;
  std::wstring engineText = Lumo::GameContext::Current().LookupText(key);
  if (!engineText.empty()) return engineText;
  return Lumo::WidenString(key);
}

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  const auto* cursor = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = cursor + text.size();
  while (cursor < end) {
    char16_t character = 0;
    if (Lumo::DecodeUtf8Char(&cursor, static_cast<std::size_t>(end - cursor), &character) > 0) {
      wide += static_cast<wchar_t>(character);
      continue;
    }
    // One replacement for the broken sequence: its lead byte and the continuation bytes
    // that belong to it.
    const int length = Lumo::Utf8SequenceLength(*cursor);
    ++cursor;
    for (int i = 1; i < length && cursor < end && IsContinuationByte(*cursor); ++i) ++cursor;
    wide += kReplacementCharacter;
  }
  return wide;
}
