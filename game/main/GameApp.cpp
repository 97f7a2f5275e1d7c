#include "game/main/GameApp.h"

#include <filesystem>

#include "engine/app/AppResourceHost.h"
#include "engine/audio/MusicInterface.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundStorages.h"
#include "engine/base/Buffer.h"
#include "engine/base/FileFacts.h"
#include "engine/base/TextConversion.h"
#include "engine/raster/SoftRaster.h"
#include "engine/resources/ResourceManager.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/ImagesManager.h"
#include "fx/SpriteCache.h"
#include "fx/TrajectorySet.h"
#include "game/app/BackgroundTable.h"
#include "game/app/DialogId.h"
#include "game/app/FocusPause.h"
#include "game/app/GameSettings.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/UserProfiles.h"
#include "game/board/Layout.h"
#include "game/main/GameAppContext.h"
#include "game/main/GameStartUp.h"
#include "game/play/BoardWidjet.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/IceWidget.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/TitleScreen.h"
#include "lib/FileStg.h"
#include "lib/Stg.h"
#include "platform/Desktop.h"

namespace Lumo {

GameApp* gGameApp = nullptr;

namespace {

constexpr int kEffectGroup = 1;
constexpr int kMusicGroup = 3;

void ReleaseStorage(Stg_t*& storage) {
  if (storage) storage->Release();
  storage = nullptr;
}

}  // namespace

GameApp::GameApp(const std::string& gameFolder, const std::string& locale, SaveFailureNotice* saveFailures,
                 const HostsFactory& makeHosts, Clock* clock)
    : LumoAppBase(clock),
      context_(makeHosts ? makeHosts(*this) : std::make_unique<GameAppContext>(*this)),
      strings_(*context_),
      profiles_(*context_),
      highScores_(*context_, strings_),
      gameFolder_(gameFolder),
      tilesets_(std::make_unique<TilesetList>(*context_)),
      backgroundImage_(*context_) {
  gGameApp = this;
  GameAppContext& hosts = *context_;
  services_ = std::make_unique<ScreenServices>(
      ScreenServices{hosts, hosts, hosts, hosts, hosts, hosts, strings_, profiles_, highScores_, styles_});

  Volumes().musicVolume = 0.4;
  ScreenModeState().fullScreenBitDepth = 32;
  ScreenModeState().askAboutHardware = true;
  Timing().vsyncPacedUpdates = true;
  Timing().waitForVSync = true;
  Timing().softVSync = false;
  ScreenModeState().windowed = false;
  loadingAutoStart = false;

  SoftRasterInitVariants();

  descriptionStorage_ = OpenStgString(gameFolder + "/sounddescr", 0);
  waveStorage_ = OpenStgString(gameFolder + "/sounds", 0);
  std::error_code ignored;
  std::filesystem::current_path(gameFolder, ignored);

  companyName = "Orvik Games";
  productName = kProductName;
  registryKey = "ZentariaQV";
  productVersion = "1.0";
  strings_.Load("termins.txt");
  windowTitle = GameWindowTitle(
      productName, [this](const std::string& key) { return strings_.Lookup(key); }, locale);

  ScreenModeState().width = 1024;
  ScreenModeState().height = 768;

  imagesHost_ = std::make_unique<AppResourceHost>(*this);
  imagesManager_ = std::make_unique<ImagesManager>(imagesHost_.get());
  context_->UseSpriteImages(imagesManager_.get());
  profiles_.SetStageListSource(
      [this](int mode) -> const StageList* { return mode == 1 ? adventureStages_.get() : simpleStages_.get(); });

  if (saveFailures) saveFailures_ = saveFailures;
  saveFailures_->SetShower([this](const std::wstring& text) { return ShowSaveFailure(text); });
  profiles_.SetSaveFailureNotice(saveFailures_);
  highScores_.SetSaveFailureNotice(saveFailures_);
}

GameApp::~GameApp() {
  WaitForPrefetch();
  WaitForLoadingThread();
  // Its screens go below with the others: it ends first (it stops early when shutting down).
  if (restThread_.joinable()) restThread_.join();
  // The sound library plays through this application's mixer on its clock: it stops before
  // they go, also when the application ends without its shut-down pass (which stops it first).
  Sound::Shutdown();
  Sound::UseClock(nullptr);
  // Without the shut-down pass (an application that never ran its frame loop) the shown
  // screen and its dialogs are still in the tree.
  if (widgetManager) widgetManager->DetachAllChildren(false, false);
  for (GameScreen screen :
       {kMainScreen, kClothesScreen, kTitleScreen, kHighScoresScreen, kMapScreen, kPlayScreen, kSimpleScreen}) {
    screens_[screen].reset();
  }
  curtain_.reset();
  for (GameScreen screen : {kGameOverScreen, kLogosScreen, kComicScreen, kLastScreen}) screens_[screen].reset();
  // The layouts draw the tilesets' pictures: they go first.
  for (std::unique_ptr<Layout_t>& layout : layouts_) layout.reset();

  tilesets_.reset();
  FreeAllCachedSprites();
  context_->UseSpriteImages(nullptr);
  imagesManager_.reset();
  imagesHost_.reset();
  adventureStages_.reset();
  simpleStages_.reset();
  trajectories_.reset();

  // No screen is left to show a failure over: one the player has not heard of yet, the
  // end's saves included, goes into a box of the desktop's.
  saveFailures_->SetShower([this](const std::wstring& text) {
    ShowMessageBox(text, WidenString(productName), Platform::kMbOk | Platform::kMbIconWarning);
    return true;
  });
  profiles_.Save();
  highScores_.Save();
  saveFailures_->TellPending();
  saveFailures_->SetShower(nullptr);

  // The sound library keeps the storages it was given: it lets go of them first.
  if (Sound::WaveStorage() == waveStorage_) Sound::SetWaveStorage(nullptr);
  if (Sound::DescrStorage() == descriptionStorage_) Sound::SetDescrStorage(nullptr);
  ReleaseStorage(descriptionStorage_);
  ReleaseStorage(waveStorage_);
  gGameApp = nullptr;
}

bool GameApp::HandleStartDirectory(const std::string& /*folder*/) {
  std::error_code ignored;
  std::filesystem::current_path(gameFolder_, ignored);
  return true;
}

void GameApp::OnInitialised() {
  Timing().vsyncPacedUpdates = !ScreenModeState().windowed;
  Timing().waitForVSync = !ScreenModeState().windowed;
  widgetManager->defaultBelowModalAdjust.remove |= kFlagTick;

  adventureStages_ = std::make_unique<StageList>("stages/stages.txt");
  simpleStages_ = std::make_unique<StageList>("stages/stagessimple.txt");
  trajectories_ = std::make_unique<TrajectorySet>("data/trajectories.dat");
  backgrounds_ = std::make_unique<BackgroundTable>();
  backgrounds_->Load("data/backs.txt");
  settings_ = std::make_unique<GameSettings>();
  settings_->Load("data/settings.txt");
  styles_.Load("ui/interf.txt");
  developerKeysFlag_ = PathExists("debug.txt");

  auto logos = std::make_unique<LogosScreen>([this] { LoadAfterLogos(); }, *services_);
  logos->SetBounds(0, 0, ScreenModeState().width, ScreenModeState().height);
  widgetManager->AttachChild(logos.get());
  screens_[kLogosScreen] = std::move(logos);
  // The display is open: the decoding ahead may load the groups for it now.
  StartPrefetch();
  {
    const std::lock_guard lock(prefetchMutex_);
    displayOpen_ = true;
  }
  prefetchWake_.notify_all();
}

void GameApp::OnBeforeWindowCreated() { StartPrefetch(); }

void GameApp::OnShuttingDown() {
  WaitForPrefetch();
  // The rest stops after the resource or screen in hand; nothing waits for it any more.
  if (restThread_.joinable()) restThread_.join();
  pendingNameDialog_.reset();
  Sound::Shutdown();
  widgetManager->DetachAllChildren(false, false);
  backgroundImage_.FreeImage();
  OpenPlayUrl();
}

void GameApp::OpenPlayUrl() {
  if (!CheckFileExists(kPlayUrlFile)) return;
  Buffer buffer;
  if (!LoadFileIntoBuffer(kPlayUrlFile, buffer)) return;
  const std::string line = TrimWhitespace(buffer.TakeTextLine());
  // Only a web address is opened; a shortcut file's first line is its section name.
  if (Platform::IsWebAddress(line)) OpenWebPage(line, false);
}

void GameApp::PlaySoundEffect(int /*soundId*/, int /*pan*/) {}

void GameApp::PlaySoundEffect(int /*soundId*/) {}

int GameApp::PlayCue(const std::string& name, bool useBase) {
  if (!Sound::IsStarted()) return 0;
  return useBase ? Sound::PlayNamedWithWave("base", name.c_str(), 0) : Sound::PlayNamed(name.c_str(), 0);
}

const BonusValues& GameApp::Bonuses() const {
  static const BonusValues defaults;
  return settings_ ? settings_->Bonuses() : defaults;
}

Layout_t* GameApp::LayoutForGameType(int type) const {
  const bool mode = type >= 0 && type < static_cast<int>(layouts_.size());
  return layouts_[mode ? static_cast<std::size_t>(type) : 0].get();
}

bool GameApp::IsSongPlaying(int song) const { return musicInterface && musicInterface->IsSongPlaying(song); }

void GameApp::FadeOutEffectSounds() { Sound::StopGroup(kEffectGroup, 300); }

void GameApp::FadeOutMusic() {
  if (musicInterface) musicInterface->FadeSongOut(0, true, 0.02);
}

const StageList* GameApp::CurrentStageList() const {
  return IsAdventureMode() ? adventureStages_.get() : simpleStages_.get();
}

void GameApp::SetStageListType(int type) {
  if (StageList* stages = IsAdventureMode() ? adventureStages_.get() : simpleStages_.get())
    stages->activeListType = type;
}

void GameApp::OnFocusGained() {
  if (Sound::IsStarted()) Sound::SetGroupVolume(kEffectGroup, static_cast<int>(Volumes().effectsVolume * 100));
}

void GameApp::OnFocusLost() {
  // The rest has loaded: its thread builds the play screen, and a focus change waits for it.
  auto* board = dynamic_cast<BoardWidjet_t*>(Screen(kPlayScreen));
  if (!board) return;
  const ModeProgress* progress = profiles_.CurrentProgress();
  FocusLossFacts facts;
  facts.playScreenShown = board->visible;
  facts.tallyDone = board->TallyDone();
  facts.helpOpen = FindDialog(DialogId::kHelp) != nullptr;
  facts.highScoresOpen = FindDialog(DialogId::kHighScores) != nullptr;
  facts.loseDialogOpen = FindDialog(DialogId::kLose) != nullptr;
  facts.hasProgress = progress != nullptr;
  facts.levelInProgress = progress && progress->levelInProgress;
  facts.boardState = static_cast<int>(board->State());
  if (PausesOnFocusLoss(facts)) board->SetPaused(true);
}

int GameApp::PlayScreenState() const {
  const auto* board = dynamic_cast<const BoardWidjet_t*>(Screen(kPlayScreen));
  return board ? static_cast<int>(board->State()) : -1;
}

void GameApp::SetScreen(GameScreen screen, std::unique_ptr<BaseDialogWidget> widget) {
  screens_[screen] = std::move(widget);
}

LogosScreen* GameApp::Logos() const { return static_cast<LogosScreen*>(screens_[kLogosScreen].get()); }

TitleScreen* GameApp::Title() const { return static_cast<TitleScreen*>(screens_[kTitleScreen].get()); }

}  // namespace Lumo
