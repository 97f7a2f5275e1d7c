/*
 * Starts a level and brings its board onto the screen. StartLevel looks the level up, loads its
 * layout and only then replaces the screen's state, so a failure leaves the old level standing
 * with the reason in levelError_. After that the level's name is announced, the tiles fade in
 * through the appear effect, and OnAppearFinished opens the board for play and lights the titles.
 * The session decides when each stage comes; the methods here report back to it with inputs.
 */
#include "engine/base/FormatText.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/BoardAppearEffect2.h"
#include "fx/EffectHost.h"
#include "fx/Shadow.h"
#include "game/app/LocaleStrings.h"
#include "game/app/StageList.h"
#include "game/app/UserProfiles.h"
#include "game/board/LayoutTileView.h"
#include "game/board/LayoutView.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayState.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/LayoutNameWidget.h"
#include "game/screens/ScreenServices.h"

namespace Lumo {
namespace {

// The background's turn, the hero's hold from its fade-in to its fade-out, and when in a
// turn the hero comes, in seconds.
constexpr float kBackgroundPeriodSeconds = 180.0f;
constexpr float kHeroHoldSeconds = 90.0f;
constexpr float kHeroStartSeconds = 60.0f;
constexpr float kHudFadeUpdates = 200.0f;
constexpr float kHudFadeFromAlpha = 1.0f;
// The level's name and game type come up over 50 updates once the tiles are there.
constexpr float kTitleFadeStep = 5.1f;

}  // namespace

bool BoardWidjet_t::StartLevel(bool resetLevel) {
  UserProfiles& profiles = services_.profiles;
  ModeProgress* progress = profiles.CurrentProgress();
  const StageList* stages = services_.mode.CurrentStageList();
  const Stage* stage = progress && stages ? stages->StageAt(progress->stageIndex) : nullptr;
  const int listType = progress ? progress->levelListType : 0;
  // Two levels are looked up: current sits at the saved position, played at the index the profiles
  // give. Board, type, time and name come from played, while the pickup counts and the position
  // come from current.
  const StageLevel* current = stage ? stage->LevelAt(progress->levelPosition, listType) : nullptr;
  const int playedIndex = profiles.CurrentLevelIndex();
  const StageLevel* played = stage ? stage->LevelAt(playedIndex, listType) : nullptr;
  // A level the stage list lacks is not played: nothing of the screen has changed yet.
  if (!current || !played) {
    levelError_ = L"The level is missing from the stage list.";
    return false;
  }
  Layout_t* layout = host_.LayoutForGameType(played->type);
  if (!layout) {
    levelError_ = L"The board is not ready.";
    return false;
  }
  // A layout that does not load keeps its tiles as they were; the level is not played.
  if (!layout->Load(played->layout)) {
    levelError_ = L"The layout \"" + WidenString(played->layout) + L"\" cannot be loaded: " +
                  WidenString(layout->LastLoadError());
    return false;
  }

  embeddedLayout_.ClearTiles();

  stage_ = stage;
  currentLevel_ = current;
  stageIndex_ = progress->stageIndex;
  levelPosition_ = progress->levelPosition;
  fader_.SetPictures(stage->dayPicture, stage->nightPicture, stage->heroDayPicture, stage->heroNightPicture,
                     stage->heroX, stage->heroY);
  fader_.SetTimes(kBackgroundPeriodSeconds, kHeroHoldSeconds, kHeroStartSeconds);

  playedLevel_ = played;
  playedLevelIndex_ = playedIndex;
  gameType_ = played->type;
  // The listener is set before dealing, so that any report the layout makes meanwhile reaches this
  // screen.
  layout->listener = this;
  layout->shadeOn = progress->showFreeTiles;
  if (freeTiles_) freeTiles_->checked = progress->showFreeTiles;
  layout->DealTiles(true);
  LevelFacts facts;
  facts.adventure = Adventure();
  facts.minutes = played->timeMinutes;
  facts.pickupsAvailable = current->clothesCount + current->bonusCount;
  facts.globalLevelIndex = stages->GlobalLevelIndex(stageIndex_, levelPosition_);
  facts.totalLevels = stages->TotalLevels();
  facts.bonuses = Bonuses();
  session_.Handle(PlayInput::LevelStarted{facts, resetLevel});
  for (HyperlinkWidget* label : {levelNameLabel_, gameTypeLabel_}) {
    // Both titles are held at alpha 0 until OnAppearFinished fades them in, so the name is not
    // seen before its announcement.
    if (label) label->StartFade(0.0f, 0.0f, 0.0f);
  }
  layout->FindFreePairs();
  miniGameId_ = -1;
  if (facts.adventure) {
    const int miniGame = stage->MiniGameForLevel(levelPosition_);
    // -1 stands for no mini-game. One the player has already done is not offered again.
    if (miniGame != -1 && !profiles.IsMiniGameDone(miniGame)) miniGameId_ = miniGame;
  }
  if (levelNameLabel_) {
    levelNameLabel_->label = Localised(played->name);
    if (levelNameLabel_->label.empty()) levelNameLabel_->label = L"Layout name";
  }
  SetGameTypeLabel(gameTypeLabel_);

  removalEffectsRunning_ = false;
  layout->toolMode = Layout_t::kNoTool;
  overlayAnimation_.Kill();
  partnerHintUsed_ = false;
  effects_.ClearForLevelStart();
  levelCompletePicture_ = timeOverPicture_ = nullptr;
  // Counted after DealTiles, so it is the number of tiles to clear on the fresh board.
  levelTileCount_ = layout->TilesToClear();
  statusText_.clear();
  SetCounterCaptions();
  // The effect was built on *appearView_, so it has to go before the view. The same order is kept
  // in OnAppearFinished.
  appear_.reset();
  appearView_.reset();
  appearFinished_ = false;
  effects_.DeleteToolCursor();
  music_.StartLevel();
  StartLevelPickups();
  // Resuming may move the session into a mini-game, so callers look at its state after StartLevel
  // before they show the display or the level's name.
  ResumeStartedMiniGame();
  profiles.Save();
  return true;
}

void BoardWidjet_t::OnScreenShown() {
  hintButton_->Reset();
  music_.Restart();
  PlayNextMusic();
  // A non-zero parameter means the player returns to a board that is still standing, and no level
  // is started. It is cleared below, so it holds for one showing only.
  if (screenParameters[kKeepStateParameter] == 0) {
    playedLevel_ = nullptr;
    if (Layout_t* layout = CurrentLayout()) layout->StartFade(Layout_t::kSteady);
    shadow_.reset();
    session_.Handle(PlayInput::ScreenShown{});
    ShowTools(true);
    // A level in progress keeps the counters it has gathered.
    if (StartLevel(!progress_.LevelInProgress())) {
      // A mini-game taken up again keeps the display out.
      if (session_.State() == PlayState::kIntro) FadeHudIn(false, kHudFadeUpdates, kHudFadeFromAlpha);
    } else {
      LeaveAfterBadLevel();
    }
  }
  screenParameters[kKeepStateParameter] = 0;
}

void BoardWidjet_t::LeaveAfterBadLevel() { session_.Handle(PlayInput::LevelUnplayable{}); }

void BoardWidjet_t::OnScreenHidden() { host_.FadeOutEffectSounds(); }

void BoardWidjet_t::ShowLevelName() { session_.Handle(PlayInput::Announce{}); }

void BoardWidjet_t::ShowLevelNameDialog() {
  auto dialog = std::make_unique<LayoutNameWidget>("UI/LevelName.txt", services_);
  dialog->displayTime = kLevelNameDisplayUpdates;
  if (HyperlinkWidget* stageLabel = dialog->StageLabel()) {
    // Both indexes count from zero: stage index 0 and level index 4 read "Stage 1-Level 5" when
    // the captions are "Stage" and "Level".
    stageLabel->label = FormatTextW(L"%s %d-%s %d", Localised("Stage").c_str(), stageIndex_ + 1,
                                    Localised("Level").c_str(), playedLevelIndex_ + 1);
  }
  if (HyperlinkWidget* name = dialog->LevelNameLabel(); name && playedLevel_)
    name->label = Localised(playedLevel_->name);
  SetGameTypeLabel(dialog->GameTypeLabel());
  dialog->dialogListener = this;
  Attach(std::move(dialog));
}

void BoardWidjet_t::StartAppearing() {
  Layout_t* layout = CurrentLayout();
  auto* view = layout ? dynamic_cast<LayoutView*>(layout->View()) : nullptr;
  if (shadow_) shadow_->StartFadeOut();
  // The finish is called directly here, because no effect exists that could report it and the
  // session would wait for TilesAppeared.
  if (!view) {
    // Without pictures nothing is there to fade in.
    OnAppearFinished();
    return;
  }
  appearView_ = std::make_unique<LayoutTileView>(*layout, *view);
  appear_ = std::make_unique<BoardAppearEffect2>(services_.effects, *appearView_, this);
}

void BoardWidjet_t::OnAllAppeared() {
  // Told from inside the effect's own update: the effect goes once that update is over.
  appearFinished_ = true;
}

void BoardWidjet_t::OnAppearFinished() {
  appear_.reset();
  appearView_.reset();
  appearFinished_ = false;
  // The session learns of the tiles first, so that CheckAfterMove below runs with the board
  // already in play.
  session_.Handle(PlayInput::TilesAppeared{});
  Layout_t* layout = CurrentLayout();
  if (layout) layout->ResetSelection();
  CheckAfterMove();
  ShowTools(true);
  for (HyperlinkWidget* label : {gameTypeLabel_, levelNameLabel_}) {
    if (label) label->StartFade(0.0f, 255.0f, kTitleFadeStep);
  }
  // A board with tool tiles gets the tools page in place of its game type's page.
  if (layout) ShowHelpOnce(layout->HasToolTiles() ? kToolsHelpTip : gameType_ + kFirstHelpTip);
  progress_.Save();
}

}  // namespace Lumo
