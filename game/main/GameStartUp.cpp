/*
 * Answers the questions asked at start-up: the install settings, whether the files needed are
 * there, the window's title and the address in a link file. The file checks and the text lookup
 * come in as functions, so those answers depend on the caller's idea of what exists.
 */
#include "game/main/GameStartUp.h"

#include "engine/base/FileFacts.h"
#include "engine/base/TextConversion.h"
#include "lib/IniFile.h"
#include "platform/Desktop.h"

namespace Lumo {
namespace {

constexpr const wchar_t* kRussianTitle = L"Зентария Маджонг";

}  // namespace

InstallSettings ReadInstallSettings(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  InstallSettings settings;
  file.GetString("Main", "partner", "", settings.partner);
  file.GetString("Main", "locale", "en", settings.locale);
  return settings;
}

std::string MissingGameFileMessage(const std::string& file) {
  return "The game's file \"" + file + "\" is missing. " + kReinstallAdvice;
}

std::string MissingStartFile(const std::function<bool(const std::string&)>& exists) {
  // Either file is enough: with default.xml alone the result is empty, and with neither it names
  // termins.txt.
  return exists("termins.txt") || exists("default.xml") ? std::string() : "termins.txt";
}

bool PartnerFilesComplete(const std::string& partner, const std::function<bool(const std::string&)>& exists) {
  // Other partners, the empty one included, pass without the file being looked for.
  return partner != kPlayUrlPartner || exists("play.url");
}

std::wstring GameWindowTitle(const std::string& productName,
                             const std::function<std::wstring(const std::string&)>& lookup, const std::string& locale) {
  const std::wstring named = lookup("GameName");
  // Tested before the locale, so "ru" without a "GameName" text still gets the product name.
  if (named == L"GameName") return WidenString(productName);
  return locale == "ru" ? std::wstring(kRussianTitle) : named;
}

std::string LinkFileAddress(const std::string& path) {
  if (!PathExists(path)) return {};
  IniFile_t file;
  file.Load(path, true);
  std::string address;
  file.GetString("InternetShortcut", "URL", "", address);
  // Trimmed before the test, so that spaces around the address neither affect it nor reach
  // OpenUrl.
  address = TrimWhitespace(address);
  return Platform::IsWebAddress(address) ? address : std::string();
}

void ShellOpenIfExists(const std::string& path) {
  const std::string address = LinkFileAddress(path);
  if (!address.empty()) Platform::OpenUrl(address);
}

}  // namespace Lumo
