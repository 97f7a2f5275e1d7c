#include <string>
#include <vector>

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
#include "game/app/ResourceIds.h"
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
#include "lib/IniFile.h"
#include "platform/FileSystem.h"

namespace Lumo {
namespace {

constexpr int kLoadingEffectGroup = 1;
constexpr int kLoadingMusicGroup = 3;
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

// The pictures the main menu loads itself, named as it loads them (the "Game" group holds the
// others it shows): those its UI description places, its sea's two layers, its torch and its
// lightning.
std::vector<std::string> MainMenuPictureFiles() {
  std::vector<std::string> files;
  IniFile_t description;
  description.Load(PartnerLogosExist() ? "ui/main2.txt" : "ui/main.txt", true);
  for (auto section = description.SectionsBegin(); section != description.SectionsEnd(); ++section) {
    std::string type;
    std::string picture;
    section->second.GetString("Type", "", type);
    section->second.GetString("Image", "", picture);
    // A resource id names no folder.
    if (type == "Image" && picture.find('/') != std::string::npos) files.push_back(picture);
  }
  for (const char* layer : {"data/waves.anim", "data/waves2.anim"}) {
    IniFile_t animation;
    animation.Load(layer, true);
    std::string sprite;
    std::string picture;
    animation.GetString("Main", "Sprite", "", sprite);
    if (!sprite.empty()) animation.GetString(sprite, "ImageFile", "", picture);
    if (!picture.empty()) files.push_back(picture);
  }
  files.insert(files.end(), {"images/main/fakel", "images/main/lightning"});
  return files;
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

void GameApp::StartPrefetch() {
  if (!prefetch_.joinable()) prefetch_ = std::thread([this] { PrefetchStartResources(); });
}

std::vector<std::string> GameApp::DecodableImages(const std::string& group) const {
  // A picture composed in a colour of its own is left to its load, which sets that colour.
  std::vector<std::string> paths;
  for (const auto& [id, record] : resourceManager->Images()) {
    const auto& image = static_cast<const ImageRes&>(*record);
    if (image.group != group || image.fromProgram || image.path.starts_with('!') ||
        image.alphaColor != ImageLib::kDefaultAlphaComposeColor) {
      continue;
    }
    paths.push_back(image.path);
  }
  return paths;
}

void GameApp::PrefetchStartResources() {
  // While the window opens nothing can be made for its display yet, nor can the manifest be
  // read (its records depend on how the display draws); the files the start shows first are
  // decoded meanwhile: the first splash's, then the main menu's own. Once the display is open
  // the title's groups load, and the "Game" group, which holds the rest of what the menu shows,
  // is decoded. The logos stand half a second at least, and the decoding goes on while they do.
  if (const std::vector<SplashEntry> splashes =
          LogosScreen::BuildSplashList([this](const std::string& path) { return CheckFileExists(path); });
      !splashes.empty()) {
    DecodeAhead(splashes.front().imagePath);
  }
  // The tile sets' pictures are none of these: the rest of the loading reads them.
  tilesets_->Load(kTilesetListFile);
  tilesetsPrefetched_ = true;
  std::vector<std::string> ahead = MainMenuPictureFiles();
  std::size_t next = 0;
  bool groupsLoaded = false;
  while (!prefetchStop_) {
    if (!groupsLoaded && DisplayOpen()) {
      LoadStartGroups();
      groupsLoaded = true;
      if (manifestPrefetched_) {
        for (std::string& path : DecodableImages("Game")) ahead.push_back(std::move(path));
      }
    } else if (next < ahead.size()) {
      DecodeAhead(ahead[next++]);
    } else if (groupsLoaded) {
      break;
    } else {
      // Everything is decoded before the display opened: the groups wait for it.
      std::unique_lock lock(prefetchMutex_);
      prefetchWake_.wait(lock, [this] { return displayOpen_ || prefetchStop_; });
    }
  }
  // Stopped before the display opened, LoadAfterLogos loads the groups itself.
  prefetchDone_ = true;
}

bool GameApp::DisplayOpen() {
  const std::lock_guard lock(prefetchMutex_);
  return displayOpen_;
}

void GameApp::LoadStartGroups() {
  manifestPrefetched_ = resourceManager->ReadManifestFile(kResourceManifestFile);
  if (manifestPrefetched_) {
    resourceManager->LoadGroup("Init");
    if (resourceManager->LoadGroup("TitleScreen")) PrepareGroupForDrawing(*this, *resourceManager, "TitleScreen");
  }
  prefetchDone_ = true;
}

void GameApp::WaitForPrefetch() {
  {
    const std::lock_guard lock(prefetchMutex_);
    prefetchStop_ = true;
  }
  prefetchWake_.notify_all();
  if (prefetch_.joinable()) prefetch_.join();
}

void GameApp::LoadAfterLogos() {
  if (LogosScreen* logos = Logos()) widgetManager->DetachChild(logos);
  WaitForPrefetch();

  if (!manifestPrefetched_ && !resourceManager->ReadManifestFile(kResourceManifestFile)) {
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

  // What the title waits for: the main menu's groups.
  progressTotal = resourceManager->CountGroupResources("Tessary") + resourceManager->CountGroupResources("Game");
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
  // Their pictures are the rest of the loading's.
  tilesets_->Select(progress ? progress->tilesetIndex : 0);

  Sound::SetWaveStorage(waveStorage_);
  Sound::SetDescrStorage(descriptionStorage_);

  BeginBackgroundLoading();
  musicList_.Load("sounds/music/music.txt");
}

bool GameApp::LoadGroupStepwise(ResourceManager& manager, const std::string& group, bool counted) {
  manager.BeginGroupLoad(group);
  while (manager.LoadNextPending()) {
    if (counted) ++progressDone;
    if (shuttingDown) return false;
    // The title screen repaints on every update by itself; this thread leaves the widget
    // tree alone.
  }
  return true;
}

void GameApp::RunLoadingThread() {
  LoadMainMenu();
  // What was decoded ahead and no load took.
  DropDecodedAhead();
}

void GameApp::LoadMainMenu() {
  if (!LoadGroupStepwise(*resourceManager, "Game", true)) return;
  if (resourceManager->HasFailed() || !ExtractGameResources(*resourceManager)) {
    loadError_ = resourceManager->ErrorMessage();
    loadFailed_ = true;
    return;
  }
  if (!LoadGroupStepwise(*resourceManager, "Tessary", true)) return;
  BuildMainMenu();
}

void GameApp::LoadTheRest() {
  if (!LoadGroupStepwise(*imagesManager_, "", false)) return;
  LoadAllCachedSpriteImages(imagesManager_.get());
  tilesets_->LoadImages();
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

void GameApp::BuildMainMenu() {
  auto main = std::make_unique<MainScreen>(*services_);
  main->SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
  main->SetShown(false);
  PrepareMainMenuForDrawing(*this, *main);
  screens_[kMainScreen] = std::move(main);
}

void GameApp::BuildScreens() {
  // Each is built hidden at the window's size; closing the window ends the building after the
  // screen in hand.
  const auto place = [this](GameScreen slot, std::unique_ptr<BaseDialogWidget> screen) {
    screen->SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
    screen->SetShown(false);
    screens_[slot] = std::move(screen);
    return !shuttingDown;
  };
  BuildLayouts();
  const ScreenServices& services = *services_;
  const bool built =
      place(kPlayScreen, std::make_unique<BoardWidjet_t>(services, *context_, objects_)) &&
      place(kMapScreen, std::make_unique<MapWidget_t>(services)) &&
      place(kHighScoresScreen, std::make_unique<HighScoresDialog>(-1, services)) &&
      place(kGameOverScreen, std::make_unique<GameOverWidget>(services)) &&
      place(kComicScreen, std::make_unique<ComixWidget>(services)) &&
      place(kSimpleScreen, std::make_unique<SimpleWidget_t>(
                               *tilesets_, std::make_unique<LayoutPreviewPainter>(tilesets_.get(), *context_),
                               &LumoAppBase::Images(), services));
  if (!built) return;
  auto curtain = std::make_unique<IceWidget>(this, *context_);
  curtain->SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
  curtain->SetShown(false);
  SetCurtain(std::move(curtain));
}

void GameApp::OnLoadingFinished() {
  Sound::UseMixer(SoundOutputMixer());
  Sound::UseClock(&AppClock());
  if (Sound::Startup()) {
    Sound::SetGroupVolume(kLoadingEffectGroup, static_cast<int>(EffectsVolume() * 100));
    Sound::SetGroupVolume(kLoadingMusicGroup, static_cast<int>(MusicVolume() * 100));
  }
  if (loadFailed_) {
    // The loading thread opens no message box: its error shows here, and the game ends.
    ShowFatalError(loadError_ + "\n" + kReinstallAdvice);
    ShutDownApp();
    return;
  }
  if (TitleScreen* title = Title()) title->FinishLoading();
  // The rest follows the main menu the loading thread built.
  if (shuttingDown || !Screen(kMainScreen)) return;
  // The main menu shows; the rest loads after it. Until the main thread has taken it, no
  // picture gives its memory back: the rest's thread makes and fills them.
  LumoAppBase::Images().HoldIdleRelease(true);
  restDone_ = false;
  restThread_ = std::thread([this] {
    LoadTheRest();
    restDone_ = true;
  });
  // A demo gives its input at the updates it was recorded at: the rest is taken at once, at
  // the update the loading's end is noticed at, which the demo places.
  if (DemoPlaying() || Recording()) WaitForTheRest();
}

void GameApp::AdvanceFrame() {
  if (LoadingTheRest() && restDone_) WaitForTheRest();
  LumoAppBase::AdvanceFrame();
}

void GameApp::BeforeInputOrWindowChange() { WaitForTheRest(); }

void GameApp::WaitForPictureThreads() {
  // Before the display opens the decoding ahead makes no image: a start that falls back from
  // full screen to a window lets it go on.
  if (DisplayOpen()) WaitForPrefetch();
  LumoAppBase::WaitForPictureThreads();
  WaitForTheRest();
}

void GameApp::WaitForTheRest() {
  if (!restThread_.joinable()) return;
  restThread_.join();
  LumoAppBase::Images().HoldIdleRelease(false);
  if (const std::optional<NameDialogRequest> asked = std::exchange(pendingNameDialog_, std::nullopt)) {
    OpenUserNameDialog(asked->listener, asked->purpose);
  }
}

void GameApp::UnloadTitleScreenGroup() { resourceManager->UnloadGroup("TitleScreen"); }

}  // namespace Lumo
