#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/LumoAppBase.h"
#include "fx/ImageObject.h"
#include "game/app/GameSettings.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/MusicList.h"
#include "game/app/ObjectRegistry.h"
#include "game/app/SaveFailureNotice.h"
#include "game/app/StageList.h"
#include "game/app/TilesetList.h"
#include "game/app/UserProfiles.h"
#include "game/main/ScreenTransitions.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/IceWidgetListener.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/TransitionCallback.h"
#include "game/screens/UserNameDialogSlot.h"

class BackgroundTable;
class GameSettings;
class Stg_t;

namespace Lumo {

class AppResourceHost;
class BaseDialogWidget;
class GameAppContext;
class IceWidget;
class Layout_t;
class ImagesManager;
class LogosScreen;
class TitleScreen;
class TrajectorySet;
class UserNameDialog;

// The game's application: the engine's application with the game's defaults, data and
// screens. It reads the data files at initialisation and shows the logos; after them it
// loads the title screen's pictures and the player data on the main thread and the "Game"
// group on the loading thread, which also builds the main menu; the menu shows once it has
// ended, and the rest (the sprite and tile set pictures, every other screen) loads after it on
// a thread of its own, which whatever needs the rest waits for. The pictures the start shows
// are decoded ahead while the window opens and the logos run, so each screen follows the one
// before at once. It switches screens behind the curtain, runs the message boxes and plays the
// sound cues. Its destructor saves the player data.
class GameApp : public LumoAppBase, public TransitionCallback, public IceWidgetListener {
 public:
  static constexpr const char* kPlayUrlFile = "play.url";

  // Makes the hosts through which the application serves its screens and data; tests hand
  // in ones that write down what is asked of them.
  using HostsFactory = std::function<std::unique_ptr<GameAppContext>(GameApp&)>;

  // The game folder holds the data and the sound folders and becomes the current folder;
  // the locale only chooses the window title. Failed writes of the player data are told to
  // the player and counted in the notice given, which may outlive the application (the
  // program's exit code comes from it), or in one of the application's own. Without a
  // factory the hosts are the application's own (GameAppContext). Every tick comes from the
  // clock given (it outlives the application), else from the desktop's.
  GameApp(const std::string& gameFolder, const std::string& locale, SaveFailureNotice* saveFailures = nullptr,
          const HostsFactory& makeHosts = {}, Clock* clock = nullptr);
  ~GameApp() override;

  // The game folder, not the program's, is the start folder: the game reads its data from it.
  bool HandleStartDirectory(const std::string& folder) override;
  // Starts decoding the start's pictures ahead (PrefetchStartResources).
  void OnBeforeWindowCreated() override;
  void OnInitialised() override;
  void OnShuttingDown() override;
  // The "Game" and "Tessary" groups, then the main menu.
  void RunLoadingThread() override;
  // Starts the sound library, shows the main menu and starts loading the rest.
  void OnLoadingFinished() override;
  // Takes what the rest built once it has ended.
  void AdvanceFrame() override;
  // The player's input waits for the rest, which what it leads to may need, and so do the
  // window's changes: a maximise opens the display anew and rebuilds every picture, among them
  // those the rest is filling.
  void BeforeInputOrWindowChange() override;
  // The decoding ahead once the display is open, the loading thread and the rest.
  void WaitForPictureThreads() override;
  // The engine's sound effects by id stay silent: the game plays its sounds as cues.
  void PlaySoundEffect(int soundId, int pan) override;
  void PlaySoundEffect(int soundId) override;
  void OnFocusGained() override;
  // A level running on the shown play screen pauses.
  void OnFocusLost() override;
  void OnDialogButtonClicked(int dialogId, int buttonId) override;

  void OnCurtainClosed() override;
  void OnCurtainOpened() override;

  // The numbered transition between two screens (Transition), behind the curtain but for
  // the title screen's.
  void SwitchScreen(int transition);
  // The message box of that kind (MessageKind), run until answered: true for the answer 1.
  bool ShowMessageDialog(int kind);
  void OpenUserNameDialog(DialogListener* listener, int purpose);
  UserNameDialog* OpenedUserNameDialog() const;
  void CloseTipDialog(bool keepYoung);
  void LoadAfterLogos();
  // The rest of the loading runs: from when the main menu shows until the main thread has
  // taken what it built.
  bool LoadingTheRest() const { return restThread_.joinable(); }
  // Waits for the rest of the loading to end and takes what it built; what waited for it (the
  // first player's name dialog) opens. Main thread.
  void WaitForTheRest();
  void UnloadTitleScreenGroup();
  // 1 the adventure campaign, any other value simple mode.
  int GameMode() const { return gameMode_; }
  void SetGameMode(int mode) { gameMode_ = mode; }
  bool IsAdventureMode() const { return gameMode_ == 1; }
  const StageList* CurrentStageList() const;
  void SetStageListType(int type);
  // Makes the tileset current and loads the tilesets' pictures.
  void SelectTileset(int index) { tilesets_->SelectAndLoadImages(index); }
  void FadeOutEffectSounds();
  void FadeOutMusic();
  bool DeveloperKeysFlag() const { return developerKeysFlag_; }

  // The sound library has started and not yet stopped: the cue's sound id, else 0.
  int PlayCue(const std::string& name, bool useBase);

  // The hosts through which the application serves its screens, the play screen and the
  // game's data; they live as long as the application.
  GameAppContext& Context() const { return *context_; }
  // What the screens and dialogs are handed at construction.
  const ScreenServices& Services() const { return *services_; }
  // The program's players, high scores and texts.
  UserProfiles& Profiles() { return profiles_; }
  HighScoreTable& HighScores() { return highScores_; }
  const LocaleStrings& Strings() const { return strings_; }

  // Null until built (the loading thread builds most of them) or when the screen's class
  // is not part of the game yet.
  BaseDialogWidget* Screen(GameScreen screen) const { return screens_[screen].get(); }
  // Hands a screen to the application, which owns it from then on.
  void SetScreen(GameScreen screen, std::unique_ptr<BaseDialogWidget> widget);
  LogosScreen* Logos() const;
  TitleScreen* Title() const;
  IceWidget* Curtain() const { return curtain_.get(); }
  void SetCurtain(std::unique_ptr<IceWidget> curtain);
  // The pair of the latest switch.
  BaseDialogWidget* NewScreen() const { return newScreen_; }
  BaseDialogWidget* OldScreen() const { return oldScreen_; }
  bool LoadFailed() const { return loadFailed_; }
  const SaveFailureNotice& SaveFailures() const { return *saveFailures_; }
  static constexpr const char* kSaveFailureFile = "UI/savefailure.txt";
  // The save failure's notice stands in a band of its own among the top-level widgets, in
  // front of the screens, their dialogs and the curtain: what opens after it opens behind it.
  static constexpr int kNoticeZOrder = 1;
  // The pictures the main thread needs after the logos have been decoded ahead (or tried).
  bool StartResourcesPrefetched() const { return prefetchDone_; }
  // Waits for the decoding ahead to end. Its threads call into the application, so it ends
  // before any part of the application goes: at the shut-down pass, and in the destructor of
  // a class built on this one, whose part goes first.
  void WaitForPrefetch();
  const TilesetList& Tilesets() const { return *tilesets_; }
  const MusicList& Music() const { return musicList_; }
  const BonusValues& Bonuses() const;
  // The program-wide layout of the game type, the classic one for a type outside the modes;
  // null before the rest of the loading has built them.
  Layout_t* LayoutForGameType(int type) const;
  // Whether the music player's song plays.
  bool IsSongPlaying(int song) const;
  // The play screen's state (PlayState), -1 before it is built.
  int PlayScreenState() const;
  ImagesManager& Images() const { return *imagesManager_; }
  // The game objects the play screen's pickups consult.
  const ObjectRegistry& Objects() const { return objects_; }
  // Null before initialisation.
  const TrajectorySet* Trajectories() const { return trajectories_.get(); }

 protected:
  // The rest of the loading, on its own thread: the sprite pictures, the tile sets' pictures,
  // the layouts and every screen but the main menu.
  virtual void LoadTheRest();

 private:
  // The player data could not be saved: the game's message in front of the shown screen,
  // which goes on drawing; a level on it holds until the message is answered. False while no
  // screen is shown.
  bool ShowSaveFailure(const std::wstring& text);
  // Shows the resource manager's first error; with exitAfter the process ends.
  void ReportResourceError(bool exitAfter);
  // Loads the group one resource at a time, counting each in the title's progress when asked;
  // false when the application began shutting down meanwhile.
  bool LoadGroupStepwise(ResourceManager& manager, const std::string& group, bool counted);
  // The "Game" and "Tessary" groups, then the main menu; it stops when the application begins
  // shutting down, and on a failure of the "Game" group.
  void LoadMainMenu();
  // The main menu, built hidden with its pictures ready for its first frame.
  void BuildMainMenu();
  // Every other screen and the curtain.
  void BuildScreens();
  // The layouts of the game types with their pictures, for the play screen.
  void BuildLayouts();
  void OpenPlayUrl();
  // From before the window opens until the logos end, on a thread of its own: reads the tile
  // set list and decodes ahead (DecodeAhead) the first splash's picture and the main menu's
  // own pictures; once the display is open (OnInitialised) it reads the manifest, loads the
  // "Init" and "TitleScreen" groups and decodes on, the image files of the "Game" group after
  // the menu's. Nothing else touches them before the logos end, which stop it and wait for it;
  // what fails here is tried again and reported there.
  void PrefetchStartResources();
  void StartPrefetch();
  bool DisplayOpen();
  // The manifest, the "Init" and "TitleScreen" groups, the title's pictures prepared for
  // drawing.
  void LoadStartGroups();
  // The image files of the group that a load may take decoded ahead.
  std::vector<std::string> DecodableImages(const std::string& group) const;

  std::unique_ptr<GameAppContext> context_;
  // The program's texts, players and high scores, read and written through the context;
  // every screen is handed them.
  LocaleStrings strings_;
  UserProfiles profiles_;
  HighScoreTable highScores_;
  // Filled once at initialisation; the screens only read it.
  ControlStyleTable_t styles_;
  std::unique_ptr<ScreenServices> services_;
  std::array<std::unique_ptr<BaseDialogWidget>, kGameScreenCount> screens_;
  std::unique_ptr<IceWidget> curtain_;
  BaseDialogWidget* newScreen_ = nullptr;
  BaseDialogWidget* oldScreen_ = nullptr;
  UserNameDialogSlot userNameDialog_;
  int gameMode_ = 0;
  bool developerKeysFlag_ = false;
  bool loadFailed_ = false;
  // The error of a failed "Game" group, shown by the main thread.
  std::string loadError_;
  std::thread prefetch_;
  bool manifestPrefetched_ = false;
  bool tilesetsPrefetched_ = false;
  std::atomic<bool> prefetchDone_{false};
  // Set when the logos end: the decoding ahead stops after the resource in hand.
  std::atomic<bool> prefetchStop_{false};
  // Set once the display is open, when the groups can be loaded for it.
  bool displayOpen_ = false;
  std::mutex prefetchMutex_;
  std::condition_variable prefetchWake_;
  // The rest of the loading (LoadTheRest), and its end, set by its thread.
  std::thread restThread_;
  std::atomic<bool> restDone_{false};
  // The first player's name dialog, asked for while the rest loads.
  struct NameDialogRequest {
    DialogListener* listener = nullptr;
    int purpose = 0;
  };
  std::optional<NameDialogRequest> pendingNameDialog_;

  SaveFailureNotice ownSaveFailures_;
  SaveFailureNotice* saveFailures_ = &ownSaveFailures_;

  std::string gameFolder_;
  Stg_t* descriptionStorage_ = nullptr;
  Stg_t* waveStorage_ = nullptr;
  std::unique_ptr<TilesetList> tilesets_;
  // One per game type 0 to 6; they draw the current tileset's pictures.
  std::array<std::unique_ptr<Layout_t>, 7> layouts_;
  std::unique_ptr<AppResourceHost> imagesHost_;
  std::unique_ptr<ImagesManager> imagesManager_;
  std::unique_ptr<StageList> adventureStages_;
  std::unique_ptr<StageList> simpleStages_;
  std::unique_ptr<TrajectorySet> trajectories_;
  std::unique_ptr<BackgroundTable> backgrounds_;
  // The background table's first picture; only let go of at shut-down.
  ImageObject backgroundImage_;
  std::unique_ptr<GameSettings> settings_;
  MusicList musicList_;
  ObjectRegistry objects_;
};

// The application object; null outside its life.
extern GameApp* gGameApp;

}  // namespace Lumo
