#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundStorages.h"
#include "engine/base/DataFolder.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageLib.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceRecords.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "fx/SpriteDesc.h"
#include "game/app/HighScoreTable.h"
#include "game/app/PlayerDataFiles.h"
#include "game/app/ResourceSlots.h"
#include "game/app/UserProfiles.h"
#include "game/board/LayoutForGameType.h"
#include "game/board/LayoutView.h"
#include "game/main/GameApp.h"
#include "game/main/GameAppContext.h"
#include "game/main/GameStartUp.h"
#include "game/main/LayoutPreviewPainter.h"
#include "game/play/BoardWidjet.h"
#include "game/screens/ComixWidget.h"
#include "game/screens/GameOverWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/IceWidget.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/MainScreen.h"
#include "game/screens/MapWidget.h"
#include "game/screens/SimpleWidget.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIDescription.h"
#include "platform/FileSystem.h"

namespace Lumo {
namespace {

constexpr int kEffectGroup = 1;
constexpr int kMusicGroup = 3;
constexpr const char* kManifestFile = "properties\\resources.xml";
constexpr const char* kTilesetListFile = "tilesets/tilesets.set";

// The title screen's pictures are prepared where their group was loaded, so that its first
// frame is not held back by them.
void PrepareGroupForDrawing(const LumoAppBase& app, const ResourceManager& manager, const std::string& group) {
  for (const auto& [id, record] : manager.Images()) {
    if (record->group != group) continue;
    if (MemoryImage* image = static_cast<const ImageRes&>(*record).image.AsMemoryImage())
      app.PrepareImageForDrawing(*image);
  }
}

// The main menu's first frame shows its backdrop, its sea and clouds, its fire and torch: their
// pictures are prepared while the loading goes on, so that its first frame is not held back
// by them.
void PrepareMainMenuForDrawing(const LumoAppBase& app, const MainScreen& menu) {
  const auto prepare = [&app](Image* image) {
    if (auto* memory = dynamic_cast<MemoryImage*>(image)) app.PrepareImageForDrawing(*memory);
  };
  for (const UIImageEntry_t& entry : menu.Description()->Images()) prepare(entry.picture.Get());
  for (const int layer : {1, 2}) {
    for (const ScrollAnimObject* scrolling : {&menu.Clouds(layer), &menu.Waves(layer)}) {
      if (const SpriteDesc* sprite = scrolling->Sprite()) prepare(sprite->image);
    }
  }
  for (int frame = 0; frame < menu.Fire().FrameCount(); ++frame) prepare(menu.Fire().Item(frame).image.Image());
  prepare(menu.Torch().Image());
}

}  // namespace

void GameApp::ReportResourceError(bool exitAfter) {
  ShowFatalError(resourceManager->ErrorMessage() + "\n" + kReinstallAdvice);
  if (exitAfter) TerminateNow(1);
}

void GameApp::PrefetchStartResources() {
  // The first splash shows at the first update: its picture decodes while the window opens.
  if (const LogosScreen* logos = Logos(); logos && !logos->Splashes().empty()) {
    DecodeAhead(logos->Splashes().front().imagePath);
  }
  // The tile sets share nothing with the resource manager: they decode alongside it.
  std::thread tilesets([this] {
    tilesets_->Load(kTilesetListFile);
    tilesets_->LoadImages();
  });
  manifestPrefetched_ = resourceManager->ReadManifestFile(kManifestFile);
  if (manifestPrefetched_) {
    resourceManager->LoadGroup("Init");
    if (resourceManager->LoadGroup("TitleScreen")) PrepareGroupForDrawing(*this, *resourceManager, "TitleScreen");
  }
  tilesets.join();
  tilesetsPrefetched_ = true;
  prefetchDone_ = true;
  if (manifestPrefetched_) DecodeGameGroupAhead();
}

void GameApp::DecodeGameGroupAhead() {
  // The logos stand half a second at least: the files of the loading thread's first group
  // decode meanwhile, and its loads take their pixels. It still loads and counts each one.
  // A picture composed in a colour of its own is left to its load, which sets that colour.
  for (const auto& [id, record] : resourceManager->Images()) {
    if (prefetchStop_) return;
    const auto& image = static_cast<const ImageRes&>(*record);
    if (image.group != "Game" || image.fromProgram || image.path.starts_with('!') ||
        image.alphaColor != ImageLib::kDefaultAlphaComposeColor) {
      continue;
    }
    DecodeAhead(image.path);
  }
}

void GameApp::WaitForPrefetch() {
  prefetchStop_ = true;
  if (prefetch_.joinable()) prefetch_.join();
}

void GameApp::LoadAfterLogos() {
  if (LogosScreen* logos = Logos()) widgetManager->DetachChild(logos);
  WaitForPrefetch();

  if (!manifestPrefetched_ && !resourceManager->ReadManifestFile(kManifestFile)) {
    loadFailed_ = true;
    ReportResourceError(true);
    return;
  }
  if (!resourceManager->LoadGroup("Init") || !ExtractInitResources(*resourceManager)) {
    loadFailed_ = true;
    ReportResourceError(true);
    return;
  }
  if (!tilesetsPrefetched_) tilesets_->Load(kTilesetListFile);
  const int cursors[] = {ResourceId::IMAGE_CUSTOM_POINTER, ResourceId::IMAGE_CUSTOM_HAND,
                         ResourceId::IMAGE_CUSTOM_DRAGGING, ResourceId::IMAGE_CUSTOM_TEXT};
  for (int slot = 0; slot < 4; ++slot) AssignCursorImage(slot, ResourceImageFromId(cursors[slot]));

  if (!resourceManager->LoadGroup("TitleScreen") || !ExtractTitleScreenResources(*resourceManager)) {
    loadFailed_ = true;
    ReportResourceError(true);
    return;
  }
  auto title = std::make_unique<TitleScreen>([this] { return LoadingProgress(); }, *services_);
  title->SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
  widgetManager->AttachChild(title.get());
  screens_[kTitleScreen] = std::move(title);

  progressTotal = resourceManager->CountGroupResources("Tessary") + resourceManager->CountGroupResources("Game") +
                  imagesManager_->CountGroupResources("");
  widgetManager->defaultBelowModalAdjust.remove |= kFlagTick;

  const std::string dataFolder = GetDataFolder();
  Platform::MakeDirectories(dataFolder);
  RemoveUnfinishedSaves(dataFolder);
  profiles_.LoadUsers(dataFolder + "users.dat");
  const ModeProgress* progress = profiles_.CurrentProgress();
  for (StageList* stages : {adventureStages_.get(), simpleStages_.get()}) {
    if (stages) stages->activeListType = progress ? progress->levelListType : 0;
  }
  highScores_.Load(dataFolder + "scoretable.dat");
  const int tileset = progress ? progress->tilesetIndex : 0;
  if (tilesetsPrefetched_) {
    tilesets_->Select(tileset);
  } else {
    tilesets_->SelectAndLoadImages(tileset);
  }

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
  const bool gameLoaded = LoadGroupStepwise(*resourceManager, "Game");
  DropDecodedAhead();
  if (!gameLoaded) return;
  if (resourceManager->HasFailed() || !ExtractGameResources(*resourceManager)) {
    loadError_ = resourceManager->ErrorMessage();
    loadFailed_ = true;
    return;
  }
  if (!LoadGroupStepwise(*resourceManager, "Tessary")) return;
  if (!LoadGroupStepwise(*imagesManager_, "")) return;
  LoadAllCachedSpriteImages(imagesManager_.get());
  BuildScreens();
}

void GameApp::BuildLayouts() {
  for (std::size_t type = 0; type < layouts_.size(); ++type) {
    std::unique_ptr<Layout_t> layout = MakeLayoutForGameType(static_cast<int>(type));
    LayoutView::AttachTo(*layout, *context_);
    layout->tilesets = tilesets_.get();
    layout->InitResources();
    layouts_[type] = std::move(layout);
  }
}

void GameApp::BuildScreens() {
  const auto place = [this](Widget& screen) {
    screen.SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
    screen.SetShown(false);
  };
  BuildLayouts();
  const ScreenServices& services = *services_;
  auto play = std::make_unique<BoardWidjet_t>(services, *context_, objects_);
  place(*play);
  screens_[kPlayScreen] = std::move(play);
  auto main = std::make_unique<MainScreen>(services);
  place(*main);
  // Beside the building of the other screens, which share none of its pictures.
  const std::jthread prepareMenu([this, &menu = *main] { PrepareMainMenuForDrawing(*this, menu); });
  screens_[kMainScreen] = std::move(main);
  auto map = std::make_unique<MapWidget_t>(services);
  place(*map);
  screens_[kMapScreen] = std::move(map);
  auto highScores = std::make_unique<HighScoresDialog>(-1, services);
  place(*highScores);
  screens_[kHighScoresScreen] = std::move(highScores);
  auto gameOver = std::make_unique<GameOverWidget>(services);
  place(*gameOver);
  screens_[kGameOverScreen] = std::move(gameOver);
  auto comic = std::make_unique<ComixWidget>(services);
  place(*comic);
  screens_[kComicScreen] = std::move(comic);
  auto simple = std::make_unique<SimpleWidget_t>(
      *tilesets_, std::make_unique<LayoutPreviewPainter>(tilesets_.get(), *context_), &LumoAppBase::Images(), services);
  place(*simple);
  screens_[kSimpleScreen] = std::move(simple);
  if (shuttingDown) return;
  auto curtain = std::make_unique<IceWidget>(this, *context_);
  place(*curtain);
  SetCurtain(std::move(curtain));
}

void GameApp::OnLoadingFinished() {
  Sound::UseMixer(SoundOutputMixer());
  Sound::UseClock(&AppClock());
  if (Sound::Startup()) {
    Sound::SetGroupVolume(kEffectGroup, static_cast<int>(EffectsVolume() * 100));
    Sound::SetGroupVolume(kMusicGroup, static_cast<int>(MusicVolume() * 100));
  }
  if (loadFailed_) {
    // The loading thread opens no message box: its error shows here, and the game ends.
    ShowFatalError(loadError_ + "\n" + kReinstallAdvice);
    ShutDownApp();
    return;
  }
  if (TitleScreen* title = Title()) title->FinishLoading();
}

void GameApp::UnloadTitleScreenGroup() { resourceManager->UnloadGroup("TitleScreen"); }

}  // namespace Lumo
