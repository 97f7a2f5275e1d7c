#pragma once

#include <functional>
#include <string>

namespace Lumo {

// The installation's settings from "settings.ini", section "Main"; missing file or keys
// give no partner and the locale "en".
struct InstallSettings {
  std::string partner;
  std::string locale = "en";
};
InstallSettings ReadInstallSettings(const std::string& path);

constexpr const char* kProductName = "Zentaria Mahjong";

// The distribution partner whose copies must carry "play.url".
constexpr const char* kPlayUrlPartner = "brin-games-yolt";
// Shown when a partner's copy lacks "play.url"; the game then does not start.
constexpr const char* kCorruptInstallMessage =
    "Some files are corrupt. The game may not run. Please reinstall the game";
// False when the partner requires "play.url" and the file is missing.
bool PartnerFilesComplete(const std::string& partner, const std::function<bool(const std::string&)>& exists);

// Ends every message about a file the game needs that it finds neither loose nor packed.
constexpr const char* kReinstallAdvice = "Please reinstall the game.";
// Names the file the game cannot do without and says to reinstall.
std::string MissingGameFileMessage(const std::string& file);
// The texts are read before the archive is mounted, so they must lie loose in the game
// folder: "termins.txt", or the engine's "default.xml" in their place. The file missing, or
// empty when the game can start.
std::string MissingStartFile(const std::function<bool(const std::string&)>& exists);

// The window title: the product name; the text of "GameName" when the strings have it
// (lookup gives the key itself otherwise); with that, the built-in Russian title for the
// locale "ru".
std::wstring GameWindowTitle(const std::string& productName,
                             const std::function<std::wstring(const std::string&)>& lookup, const std::string& locale);

// The address a link file ("play.url", "website.url": [InternetShortcut] URL=...) names, when it
// lies on disk and is a web address; empty otherwise.
std::string LinkFileAddress(const std::string& path);
// Opens the web address of the link file, when it has one. Nothing else a file names is
// ever run.
void ShellOpenIfExists(const std::string& path);

}  // namespace Lumo
