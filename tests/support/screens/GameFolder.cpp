/*
 * Loads the game folder into one instance shared by the whole program, created on the first
 * request and destroyed on release. Construction enters the folder, starts the application, loads
 * the resource groups, then reads the strings and styles and bundles them with the hosts as the
 * screens' services. Reported failures are collected as problems and loading carries on, so one
 * run can show several.
 */
#include "GameFolder.h"

#include "engine/base/TextConversion.h"
#include "engine/resources/ResourceManager.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "platform/Desktop.h"

namespace fs = std::filesystem;

namespace Lumo::Testing {
namespace {

GameFolder* gameFolder = nullptr;

// The game's window.
constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;

}  // namespace

GameFolder& GameFolder::Get() {
  // A call after Release loads everything afresh, and references from before it are dangling.
  if (!gameFolder) gameFolder = new GameFolder();
  return *gameFolder;
}

void GameFolder::Release() {
  delete gameFolder;
  gameFolder = nullptr;
}

GameFolder::GameFolder() : startFolder_(fs::current_path()) {
  fs::current_path(ZENTARIA_GAMEDATA);
  // Installed before the application is made, so boxes raised while loading are recorded and
  // answered with OK at once.
  Platform::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
    problems_.push_back("message box: " + text);
    return static_cast<int>(Platform::kIdOk);
  });
  app_ = std::make_unique<ScreensTestApp>();
  app_->ScreenModeState().width = kGameWidth;
  app_->ScreenModeState().height = kGameHeight;
  ResourceManager& manager = *app_->resourceManager;
  // The manifest comes before the groups, which are loaded by the names it defines.
  if (!manager.ReadManifestFile("properties/resources.xml")) problems_.push_back(manager.ErrorMessage());
  for (const char* group : {"Init", "TitleScreen", "Game"}) {
    if (!manager.LoadGroup(group)) problems_.push_back(manager.ErrorMessage());
  }
  ExtractLoadedResources(ResourceGroup::kInit, manager);
  ExtractLoadedResources(ResourceGroup::kTitleScreen, manager);
  ExtractLoadedResources(ResourceGroup::kGame, manager);
  LumoAppContext& hosts = app_->Hosts();
  strings_ = std::make_unique<LocaleStrings>(hosts);
  profiles_ = std::make_unique<UserProfiles>(hosts);
  highScores_ = std::make_unique<HighScoreTable>(hosts, *strings_);
  if (!strings_->Load("termins.txt")) problems_.push_back("termins.txt does not load");
  styles_.Load("ui/interf.txt");
  services_ = std::make_unique<ScreenServices>(
      ScreenServices{hosts, hosts, noFlow_, noMode_, hosts, hosts, *strings_, *profiles_, *highScores_, styles_});
  // Copied last, to include font errors from every step above.
  for (const std::wstring& error : app_->fontErrors) problems_.push_back("font error: " + NarrowString(error));
}

GameFolder::~GameFolder() {
  // Reset by hand so that the application goes while the handler and the folder are still in
  // place; left to member destruction, it would go after both. The handler captures this object
  // and must not outlive it.
  services_.reset();
  highScores_.reset();
  profiles_.reset();
  strings_.reset();
  app_.reset();
  Platform::SetMessageBoxHandler(nullptr);
  fs::current_path(startFolder_);
}

}  // namespace Lumo::Testing
