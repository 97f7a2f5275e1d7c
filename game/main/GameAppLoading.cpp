#include "audio/SoundLibrary.h"
#include "audio/SoundStorages.h"
#include "engine/base/DataFolder.h"
#include "engine/resources/ResourceManager.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "game/app/HighScoreTable.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/main/GameApp.h"
#include "game/screens/IceWidget.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/TitleScreen.h"
#include "platform/FileSystem.h"

namespace Lumo {
namespace {

constexpr int kEffectGroup = 1;
constexpr int kMusicGroup = 3;

}  // namespace

void GameApp::ReportResourceError(bool exitAfter) {
  ShowFatalError(resourceManager->ErrorMessage());
  if (exitAfter) TerminateNow(1);
}

void GameApp::LoadAfterLogos() {
  if (LogosScreen* logos = Logos()) widgetManager->DetachChild(logos);

  if (!resourceManager->ReadManifestFile("properties\\resources.xml")) {
    loadFailed_ = true;
    ReportResourceError(true);
    return;
  }
  if (!resourceManager->LoadGroup("Init") || !ExtractInitResources(*resourceManager)) {
    loadFailed_ = true;
    ReportResourceError(true);
    return;
  }
  tilesets_->Load("tilesets/tilesets.set");
  const int cursors[] = {ResourceId::IMAGE_CUSTOM_POINTER, ResourceId::IMAGE_CUSTOM_HAND,
                         ResourceId::IMAGE_CUSTOM_DRAGGING, ResourceId::IMAGE_CUSTOM_TEXT};
  for (int slot = 0; slot < 4; ++slot) AssignCursorImage(slot, ResourceImageFromId(cursors[slot]));

  if (!resourceManager->LoadGroup("TitleScreen") || !ExtractTitleScreenResources(*resourceManager)) {
    loadFailed_ = true;
    ReportResourceError(true);
    return;
  }
  auto title = std::make_unique<TitleScreen>([this] { return LoadingProgress(); });
  title->SetBounds(0, 0, width, height);
  widgetManager->AttachChild(title.get());
  screens_[kTitleScreen] = std::move(title);

  progressTotal = resourceManager->CountGroupResources("Tessary") + resourceManager->CountGroupResources("Game") +
                  imagesManager_->CountGroupResources("");
  widgetManager->defaultBelowModalAdjust.remove |= kFlagTick;

  const std::string dataFolder = GetDataFolder();
  Platform::MakeDirectories(dataFolder);
  UserProfiles& profiles = UserProfiles::Get();
  profiles.LoadUsers(dataFolder + "users.dat");
  const ModeProgress* progress = profiles.CurrentProgress();
  for (StageList* stages : {adventureStages_.get(), simpleStages_.get()}) {
    if (stages) stages->activeListType = progress ? progress->levelListType : 0;
  }
  HighScoreTable::Get().Load(dataFolder + "scoretable.dat");
  tilesets_->SelectAndLoadImages(progress ? progress->tilesetIndex : 0);

  Sound::SetWaveStorage(waveStorage_);
  Sound::SetDescrStorage(descriptionStorage_);

  BeginBackgroundLoading();
  musicList_.Load("sounds/music/music.txt");
}

bool GameApp::LoadGroupStepwise(ResourceManager& manager, const std::string& group) {
  manager.BeginGroupLoad(group);
  while (manager.LoadNextPending()) {
    ++progressDone;
    if (shuttingDown) return false;
    // The title screen repaints on every update by itself; this thread leaves the widget
    // tree alone.
  }
  return true;
}

void GameApp::RunLoadingThread() {
  if (!LoadGroupStepwise(*resourceManager, "Game")) return;
  if (resourceManager->HasFailed() || !ExtractGameResources(*resourceManager)) {
    loadError_ = resourceManager->ErrorMessage();
    loadFailed_ = true;
    return;
  }
  if (!LoadGroupStepwise(*resourceManager, "Tessary")) return;
  if (!LoadGroupStepwise(*imagesManager_, "")) return;
  LoadAllCachedSpriteImages();
  BuildScreens();
}

void GameApp::BuildScreens() {
  const auto place = [this](Widget& screen) {
    screen.SetBounds(0, 0, width, height);
    screen.SetShown(false);
  };
  auto main = std::make_unique<MainScreen>();
  place(*main);
  screens_[kMainScreen] = std::move(main);
  if (shuttingDown) return;
  auto curtain = std::make_unique<IceWidget>(this);
  place(*curtain);
  SetCurtain(std::move(curtain));
}

void GameApp::OnLoadingFinished() {
  Sound::UseMixer(SoundOutputMixer());
  if (Sound::Startup()) {
    Sound::SetGroupVolume(kEffectGroup, static_cast<int>(EffectsVolume() * 100));
    Sound::SetGroupVolume(kMusicGroup, static_cast<int>(MusicVolume() * 100));
  }
  if (loadFailed_) {
    // The loading thread opens no message box: its error shows here, and the game ends.
    ShowFatalError(loadError_);
    ShutDownApp();
    return;
  }
  if (TitleScreen* title = Title()) title->FinishLoading();
}

void GameApp::UnloadTitleScreenGroup() { resourceManager->UnloadGroup("TitleScreen"); }

}  // namespace Lumo
