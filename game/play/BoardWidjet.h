#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/RgbaColor.h"
#include "fx/AlphaStaticImage.h"
#include "fx/AnimObject2.h"
#include "fx/BackShadow.h"
#include "fx/BoardAppearEffect2Listener.h"
#include "fx/EffectRemoverListener.h"
#include "fx/ObjectsManagerListener.h"
#include "fx/StuffValue.h"
#include "fx/StuffValueListener.h"
#include "game/app/GameSettings.h"
#include "game/board/Layout.h"
#include "game/board/LayoutListener.h"
#include "game/board/MiniGame.h"
#include "game/board/MiniGameListener.h"
#include "game/play/BackgroundFader.h"
#include "game/play/BoardEffects.h"
#include "game/play/LabelTextCache.h"
#include "game/play/PickupList.h"
#include "game/play/PlayEvent.h"
#include "game/play/PlayHost.h"
#include "game/play/PlayMusic.h"
#include "game/play/PlaySession.h"
#include "game/play/ProfilePlayProgress.h"
#include "game/screens/BaseDialogWidget.h"

class ObjectRegistry;
class Stage;
struct RegistryObject;
struct StageLevel;
struct ModeProgress;

namespace Lumo {

class BoardAppearEffect2;
class ButtonHint;
class ButtonWidget;
class Checkbox;
class HyperlinkWidget;
class LayoutTileView;
class Shadow;
struct ScreenServices;
class UIDescription_t;

// The play screen: one level from its announcement to its end. It shows the heads-up
// display of "ui/board.txt" over the stage's day and night background, the tiles of the
// level's layout and the effects around them, and feeds what happens on it to its play
// session (PlaySession), which keeps the state, the clock and the score and decides the
// level's end; the screen shows what the session reports. It deals the layout and checks the
// board after each move. The board's layouts are the application's, one per game type; the
// screen points the current one at itself.
//
// A level is named and numbered by the level played, the entry of the player's level order
// at the level position, which "New board" may have changed; the position itself only
// counts the levels of the stage played so far.
//
// The class is spread over files by job: construction and plumbing (BoardWidjet.cpp), the
// level's start and the screen's showing (BoardWidjetLevel.cpp), the per-update step
// (BoardWidjetTick.cpp), the display, score and music (BoardWidjetHud.cpp), the player's
// aids and the control state (BoardWidjetAids.cpp), input (BoardWidjetInput.cpp),
// drawing (BoardWidjetPaint.cpp), the level's end and pause (BoardWidjetLevelEnd.cpp), the
// dialogs of the level's end with their answers (BoardWidjetDialogs.cpp) and what the
// session's reports show (BoardWidjetEvents.cpp).
class BoardWidjet_t : public BaseDialogWidget,
                      public LayoutListener,
                      public BoardAppearEffect2Listener,
                      public ObjectsManagerListener,
                      public BoardEffectsHost,
                      public JewelInGameListener,
                      public MiniGameListener,
                      public EffectRemoverListener,
                      public StuffValueListener,
                      public PlayEventSink {
 public:
  // The button ids of "ui/board.txt" and the menu button.
  static constexpr int kShuffleButtonId = 1;
  static constexpr int kFreeTilesCheckboxId = 1;
  static constexpr int kHintButtonId = 2;
  static constexpr int kUndoButtonId = 3;
  static constexpr int kSkipGameButtonId = 4;
  static constexpr int kSkipDialogButtonId = 5;
  static constexpr int kMenuButtonId = 777;

  static constexpr int kHintRechargeUpdates = 3000;
  static constexpr int kShowPartnersUpdates = PlaySession::kShowPartnersUpdates;
  static constexpr int kLevelNameDisplayUpdates = 200;
  static constexpr const char* kPauseDialogFile = "UI/pauseDialog.txt";
  // The level's end: the dialogs' files, and the tiles' fading copies after the
  // level-complete picture.
  static constexpr int kAppearCopyMaxDelay = 50;
  static constexpr int kAppearCopyUpdates = 20;
  static constexpr const char* kLoseDialogFile = "UI/LoseGameUI.txt";
  static constexpr const char* kOnePairLeftFile = "UI/OneParaLeft.txt";
  static constexpr const char* kFlyMessageFile = "UI/flywindowUI.txt";
  static constexpr const char* kLevelCompleteFile = "ui/LevelComplete.txt";
  static constexpr const char* kGameMenuFile = "UI/GameMenuUI.txt";
  // Answers the screen knows without opening their dialogs.
  static constexpr int kTryMoreAnswerId = PlaySession::kTryMoreAnswerId;
  static constexpr int kQuietAnswerId = PlaySession::kQuietAnswerId;
  // The tip bytes 15 to 22 stand for the help pages 0 to 7; page 7 explains the tool tiles.
  static constexpr int kFirstHelpTip = 15;
  static constexpr int kToolsHelpTip = 22;
  static constexpr int kGameTypeTip = 14;
  static constexpr int kHintTip = 23;

  // The services, the host and the registry outlive the screen.
  BoardWidjet_t(const ScreenServices& services, PlayHost& host, const ObjectRegistry& objects);
  ~BoardWidjet_t() override;

  // Widget.
  void Tick() override;
  // Only a board in plain play, with nothing but its clock and background moving by
  // themselves, tells how long it holds: until the clock's label or the background changes.
  int QuietUpdates() const override;
  // A settled board in play with its music going says how many updates come before its clock's
  // next cue or its time-up, a paused one that none does; anything else may do more than paint
  // at any update.
  int PlainUpdates() const override;
  void TickFraction(float fraction) override;
  void Paint(Graphics& graphics) override;
  void PaintOverlay(Graphics& graphics) override;
  void OnKeyReleased(int keyCode) override;
  void OnPointerMove(int px, int py) override;
  void OnClickUp(int px, int py, int clickCode) override;

  // Screen.
  void OnScreenShown() override;
  void OnScreenHidden() override;
  void OnButtonClicked(int buttonId) override;
  void OnButtonUnhover(int buttonId) override;
  void OnButtonTimeout(int buttonId) override;
  void OnCheckboxToggled(int checkboxId, bool checked) override;
  void OnDialogButtonClicked(int dialogId, int buttonId) override;

  // The layout of the current game type: looked up at every use, so a new game type changes
  // it at once. Null without an application.
  Layout_t* CurrentLayout() override;
  // False when the level cannot be played: the stage list lacks it or its layout does not
  // load. Nothing of the level has changed then but the progress block's position.
  bool StartLevel(bool resetLevel);
  void ShowLevelName();
  void SetPaused(bool paused);
  // A notice of the application's over the screen holds the level as the screen's own
  // dialogs do, until it is answered (false); each way counts once.
  void HoldForNotice(bool held);
  // The level's end and its dialogs.
  void ShowLoseDialog();
  void ShowOneParaLeftDialog();
  // A passing message of the localised key's text under that dialog id.
  void ShowFlyMessage(const std::string& key, int dialogId);
  // Opened by the menu button and Escape; takes over an open help page's hold on the board.
  void OpenGameMenu();
  // A new veil over the window that rises to that alpha (the old one goes).
  void ShowShadow(int maximum);
  void CheckAfterMove();
  void UpdateControls();
  void ShowTools(bool shown);
  void ApplyUndoPenalty();
  void UpdateTimeLabel(int t);
  // How many coming updates leave the time label as it shows now, and the clock running.
  int ClockQuietUpdates() const;
  // How many coming updates neither play the clock's ending cue nor run the time out.
  int ClockPlainUpdates() const;
  void SetGameTypeLabel(HyperlinkWidget* label);
  void FadeHudIn(bool all, float updates, float startAlpha);
  void FadeHudOut(float updates, float startAlpha);
  void ShowTip(int tipId, int pointX, int pointY, bool force, bool tail);
  void ShowHelpOnce(int tipIndex);
  void ShowHelpPage(int page);
  void PlayNextMusic();
  void DrawPanels(Graphics& graphics);

  // LayoutListener.
  void OnTileRemoved(TileCell* tile) override;
  void OnComboBonus(TileCell* tile) override;
  void OnCollectionScored(const std::vector<TileCell*>& tiles, int unused) override;
  void OnTileSelected(TileCell* tile) override;
  void OnSwapToolUsed(TileCell* a, TileCell* b, TileCell* toolTile) override;
  void OnGatherToolUsed(const std::vector<TileCell*>& tiles, TileCell* toolTile) override;
  void OnChangeToolUsed(const std::vector<TileCell*>& tiles, TileCell* toolTile) override;
  void OnSwapDone() override;
  void OnChangeDone() override;
  void OnGatherDone() override;
  void OnShuffleFinished() override;
  void OnToolSelected(int mode, TileCell* toolTile) override;
  void OnToolCancelled(int mode, TileCell* toolTile) override;
  void OnCollectionTiles(const std::vector<TileCell*>& tiles) override;
  void OnCollectMoves(const std::vector<CollectMove>& moves) override;
  void OnLayerCleared(const std::vector<TileCell*>& tiles, const std::vector<TileCell*>& second) override;
  void OnInvalidClick() override;
  void OnNoMoreMoves() override;
  void OnLevelCleared() override;
  void DrawLayerEffects(int layer, Graphics& graphics) override;

  // The tiles have appeared.
  void OnAllAppeared() override;
  void OnAppearFinished();

  // The removal effects.
  void OnObjectAdded(DrawObject& object) override;
  void OnListEmptied() override;

  // BoardEffectsHost.
  void OnChangeEffectFinished() override;
  void OnBigPictureFinished(EffectGo* effect) override;

  // The session's events, shown.
  void OnPlayEvent(const PlayEventVariant& event) override;

  // Read by the application, the in-game menu and the tests.
  const PlaySession& Session() const { return session_; }
  PlayState State() const { return session_.State(); }
  int Counter() const { return session_.Counter(); }
  int Time() const { return session_.Time(); }
  int TimeStep() const { return session_.TimeStep(); }
  int PauseCount() const { return session_.PauseCount(); }
  int AdvanceResult() const { return session_.AdvanceResult(); }
  int DisplayedTime() const { return session_.DisplayedTime(); }
  bool TimeUp() const { return session_.TimeUp(); }
  const std::array<int, 5>& LevelResult() const { return session_.LevelResult(); }
  int GameType() const { return gameType_; }
  bool LevelCleared() const { return session_.LevelCleared(); }
  bool TallyDone() const { return session_.TallyDone(); }
  bool TimerFrozen() const { return session_.TimerFrozen(); }
  bool DeveloperMode() const { return developerMode_; }
  int ShowPartnersCountdown() const { return session_.ShowPartnersCountdown(); }
  const StageLevel* PlayedLevel() const { return playedLevel_; }
  UIDescription_t* Description() const { return description_.get(); }
  ButtonHint* HintButton() const { return hintButton_.get(); }
  Widget* ShuffleButton() const { return shuffle_; }
  Widget* UndoButton() const { return undo_; }
  HyperlinkWidget* TimeLabel() const { return timeLabel_; }
  HyperlinkWidget* MatchesLabel() const { return matchesLabel_; }
  HyperlinkWidget* TilesRemainingLabel() const { return tilesRemainingLabel_; }
  HyperlinkWidget* GameTypeLabel() const { return gameTypeLabel_; }
  HyperlinkWidget* LevelNameLabel() const { return levelNameLabel_; }
  const std::vector<HyperlinkWidget*>& HudLabels() const { return hudLabels_; }
  const AlphaStaticImage& TopPanel() const { return topPanel_; }
  const AlphaStaticImage& BottomPanel() const { return bottomPanel_; }
  BoardEffects& Effects() { return effects_; }
  const BackgroundFader& Fader() const { return fader_; }
  BackgroundFader& Fader() { return fader_; }
  const BoardAppearEffect2* AppearEffect() const { return appear_.get(); }
  const Shadow* CurrentShadow() const { return shadow_.get(); }
  const PlayMusic& Music() const { return music_; }

  // The keep-state flag is the first screen parameter: when set, showing the screen goes
  // on with the level as it stands.
  static constexpr std::size_t kKeepStateParameter = 0;

  // Pickups and collected items (BoardWidjetPickups.cpp). The pickup list lives as long as
  // the screen, that is for the whole run.
  PickupList& Pickups() { return pickups_; }
  const StuffValue& Stuff() const { return stuffValue_; }
  int StuffDivisor() const { return stuffDivisor_; }
  const Layout_t& EmbeddedLayout() const { return embeddedLayout_; }
  bool AddLayoutRunning() const { return session_.AddLayoutRunning(); }
  void OnPickupFound(PickupRecord& record) override;
  // A collectible's sparks reached the collected progress.
  void OnItemArrived(EffectRemover* remover, int index) override;
  // The collected progress has rested on its target.
  void OnCountdownOver(StuffValue& value) override;
  // The add-layout bonus: a second layout fades in over the board, then joins it.
  void OnAddLayoutStart();
  void OnAddLayoutDone();
  void OnRazletScored(int type, int px, int py);

  // Mini-games (BoardWidjetMiniGame.cpp).
  // The intro pages are over: the level's mini-game starts, or the level is announced.
  void OnPagesFinished();
  void OnMiniGameEnded() override;
  int MiniGameId() const { return miniGameId_; }
  const MiniGame* CurrentMiniGame() const { return miniGame_.get(); }
  const BackShadow* MiniGameShadow() const { return backShadow_.get(); }
  Widget* SkipGameButton() const;
  Widget* SkipDialogButton() const;
  void OnClickDown(int px, int py, int clickCode) override;
  void OnPointerDrag(int px, int py) override;
  void OnPointerEnter() override;
  void OnPointerLeave() override;

 private:
  void FindControls();
  void MakeHintButton();
  HyperlinkWidget* Label(const char* name) const;
  // The level could not be played: its error is shown and the screen leaves for the main
  // menu.
  void LeaveAfterBadLevel();
  // The level name has gone: the tiles fade in.
  void StartAppearing();
  // The developer key's level of the progress block, when the stage list has it and its
  // layout loads; otherwise the block keeps its level.
  void PlayLevelFromKey(int stageIndex, int levelPosition);
  void AnnounceLevelFromKey();
  // What the session's reports show, by report.
  void ShowTimeUp();
  void ShowLevelCleared();
  // The level-complete picture has gone: the time bonus rises, the tiles fade away.
  void ShowTallyStart(int timeBonus);
  void ShowLevelNameDialog();
  void ShowLevelCompleteDialog(const std::array<int, 5>& levelResult, bool campaignComplete);
  void OpenLoseDialog(bool newBoardOffered);
  void OpenOnePairLeftDialog();
  void OpenPauseDialog();
  void ShowHighScores(int rank);
  void ShowMiniGameEvent(const PlayEventVariant& event);
  // The screen leaves for another, the music fading out.
  void LeaveFor(int transition);
  void FadeShadowOut();
  // Closes an open help page; the caller takes over its hold on the board.
  void CloseHelpPage();
  // True when the key ends there.
  bool StepDeveloperKey(int keyCode);
  void ClearHintMarkers();
  void ShowHint();
  void CancelTool();
  // The level's counters, "%s %d" with the localised captions. They are made again only
  // when a count changes or the label was written since: the captions are fixed once the
  // game has loaded its strings.
  void ShowCounters();
  void ShowCounter(HyperlinkWidget& label, LabelTextCache& text, const char* captionKey, int count);
  void SetCounterCaptions();
  ModeProgress* Progress() const;
  bool Adventure() const;
  const BonusValues& Bonuses() const;
  void SetCustomPointer();
  // Every cue of the screen goes through the shared description "base".
  void PlayCue(const char* cue);
  std::wstring Localised(const std::string& key) const;
  // Hands a dialog that does not take the keyboard to the application, which owns it from
  // then on; without an application it is deleted.
  void Attach(std::unique_ptr<Dialog> dialog);

  const ScreenServices& services_;
  PlayHost& host_;
  const ObjectRegistry& objects_;

  // The rules of play, over the player's progress.
  ProfilePlayProgress progress_;
  PlaySession session_{progress_, progress_, *this};

  // Level.
  const StageLevel* currentLevel_ = nullptr;
  const StageLevel* playedLevel_ = nullptr;
  // The played level's place in its stage: the entry of the level order it was started from.
  int playedLevelIndex_ = 0;
  const Stage* stage_ = nullptr;
  int stageIndex_ = 0;
  int levelPosition_ = 0;
  int gameType_ = 0;
  int miniGameId_ = -1;

  bool removalEffectsRunning_ = false;
  bool partnerHintUsed_ = false;
  bool developerMode_ = false;
  bool heldForNotice_ = false;
  int levelTileCount_ = 0;
  // Why the last level could not start; shown before the screen leaves for the main menu.
  std::wstring levelError_;
  bool appearFinished_ = false;
  // The big pictures of the level's end while they run (the score list owns them); their
  // end is told apart from the combo bonus's by them.
  EffectGo* levelCompletePicture_ = nullptr;
  EffectGo* timeOverPicture_ = nullptr;

  // HUD.
  std::unique_ptr<UIDescription_t> description_;
  HyperlinkWidget* levelNameLabel_ = nullptr;
  HyperlinkWidget* gameTypeLabel_ = nullptr;
  HyperlinkWidget* timeLabel_ = nullptr;
  HyperlinkWidget* matchesLabel_ = nullptr;
  HyperlinkWidget* tilesRemainingLabel_ = nullptr;
  Checkbox* freeTiles_ = nullptr;
  Widget* shuffle_ = nullptr;
  ButtonWidget* hintControl_ = nullptr;
  Widget* undo_ = nullptr;
  std::unique_ptr<ButtonHint> hintButton_;
  std::vector<HyperlinkWidget*> hudLabels_;
  RgbaColor timeNormalColour_{255, 255, 255, 255};
  // What the clock and the counters were last given, and from which number.
  LabelTextCache clockText_;
  LabelTextCache matchesText_;
  LabelTextCache tilesRemainingText_;
  std::wstring statusText_;
  int statusX_ = 0;
  int statusY_ = 0;
  int pointerX_ = 0;
  int pointerY_ = 0;

  BoardEffects effects_;
  std::unique_ptr<Shadow> shadow_;
  std::unique_ptr<LayoutTileView> appearView_;
  std::unique_ptr<BoardAppearEffect2> appear_;
  // The second layout of the add-layout bonus; empty unless a bonus fills it.
  Layout_t embeddedLayout_;
  AlphaStaticImage topPanel_;
  AlphaStaticImage bottomPanel_;
  BackgroundFader fader_;
  AnimObject2 overlayAnimation_;
  PlayMusic music_;

  // Pickups and collected items.
  // The level's pickups rebuilt from the stage and the collected progress set from them.
  void StartLevelPickups();
  PickupList pickups_{this};
  std::vector<RegistryObject*> pickupObjects_;
  StuffValue stuffValue_;
  // The value of the first collected item still to be found; 0 when none is.
  int stuffDivisor_ = 0;

  // Mini-games.
  void StepMiniGame();
  // A level whose mini-game was started but not done takes it up again at its start.
  void ResumeStartedMiniGame();
  // The mini-game of the id is made; a game that cannot be made ends at once.
  void CreateMiniGame();
  // The mini-game button answers; false for a button the mini-games do not answer.
  bool OnMiniGameButton(int buttonId);
  // The mini-game runs and the board is not paused: it takes the pointer and its fractional
  // updates.
  bool MiniGameRunning() const;
  void DrawMiniGame(Graphics& graphics);
  bool MiniGameCoversScreen() const;
  std::unique_ptr<MiniGame> miniGame_;
  std::unique_ptr<BackShadow> backShadow_;
  AlphaStaticImage introFader_;
};

}  // namespace Lumo
