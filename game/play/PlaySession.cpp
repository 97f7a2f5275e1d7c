/*
 * Runs a level as a state machine without a display: each input changes the state, clock or scores
 * and tells the sink what to show. The usual path is intro, level name, tiles appearing, playing
 * and tally, after which the dialog's answer picks the next level or another screen. The counter
 * times the current state, and a pause count above 0 stops the updates. Asking for a level start
 * relies on the sink handing in the new level, or its failure, before the call returns, because
 * the next step tests the outcome.
 */
#include "game/play/PlaySession.h"

#include <algorithm>

#include "game/app/DialogId.h"
#include "game/app/Transition.h"
#include "game/play/PlayClock.h"
#include "game/play/PlayProgress.h"
#include "game/play/PlayScoring.h"

namespace Lumo {

// All three are held by reference and must outlive the session.
PlaySession::PlaySession(PlayProgress& progress, PlayRecords& records, PlayEventSink& sink)
    : progress_(progress), records_(records), sink_(sink) {}

// The overload is chosen at compile time, so a new input kind needs its own On before this builds.
void PlaySession::Handle(const PlayInputVariant& input) {
  std::visit([this](const auto& in) { On(in); }, input);
}

// Changes the state alone; a caller whose new state is timed from its beginning must also set the
// counter to 0.
void PlaySession::Enter(PlayState state) { state_ = state; }

bool PlaySession::ShuffleAvailable(bool toolIdle, bool fullShuffleRunning, int nonGoalTiles) const {
  return state_ == PlayState::kPlaying && toolIdle && !fullShuffleRunning && nonGoalTiles > 0;
}

bool PlaySession::UndoAvailable(bool toolIdle) const { return state_ == PlayState::kPlaying && toolIdle; }

// No mini-game exists: the hint recharges only while the level is played.
bool PlaySession::HintRecharging() const {
  // The cleared flag is tested as well because clearing leaves the state at playing until the
  // level-complete picture has finished.
  return state_ == PlayState::kPlaying && !levelCleared_ && pauseCount_ == 0;
}

int PlaySession::TimeBonusNow() const {
  return PlayScoring::TimeBonus(level_.adventure, time_, level_.minutes, level_.bonuses.timeBonus);
}

// --- The screen, the level's start and each update.

void PlaySession::On(const PlayInput::ScreenShown& /*input*/) {
  Tell(PlayEvent::TimeShown{0});
  Enter(PlayState::kIntro);
  counter_ = 0;
  time_ = 0;
}

void PlaySession::On(const PlayInput::LevelStarted& input) {
  // Resets what belongs to one level, but not the state, the counter or the pause count: a hold
  // not released before this would stop the new level too.
  level_ = input.level;
  addLayoutRunning_ = false;
  displayedTime_ = 0;
  tallyDone_ = timerFrozen_ = levelCleared_ = timeUp_ = false;
  levelResult_ = {};
  levelResult_[0] = level_.pickupsAvailable;
  // The direction must match StartTime: adventure counts down to 0, simple mode counts up from 1.
  timeStep_ = level_.adventure ? -1 : 1;
  time_ = PlayClock::StartTime(level_.adventure, level_.minutes);
  // The records only offer a change by a delta, so taking off the present score brings it to 0.
  records_.AddLevelScore(-records_.LevelScore());
  progress_.StartLevel(time_, input.resetLevel);
  showPartnersCountdown_ = 0;
}

void PlaySession::On(const PlayInput::LevelUnplayable& /*input*/) {
  Enter(PlayState::kIdle);
  counter_ = 0;
  // The exit is told on the next update. Until then the flag keeps those who asked for the start
  // from announcing the level.
  leaveForMenu_ = true;
}

void PlaySession::On(const PlayInput::Update& /*input*/) {
  // Tested before the pause count, so a held board cannot keep the screen from leaving.
  if (leaveForMenu_) {
    leaveForMenu_ = false;
    Tell(PlayEvent::LeftAfterBadLevel{});
    return;
  }
  // While a reason holds the board nothing of the level moves.
  if (pauseCount_ > 0) return;
  if (state_ != PlayState::kIdle) counter_ += tickStep_;
  switch (state_) {
    case PlayState::kTilesAppear:
      if (level_.adventure && displayedTime_ < time_) {
        // The label fills up from 0 to the level's time, and the minimum keeps the last step from
        // passing it.
        displayedTime_ = std::min(displayedTime_ + kTimeFillStep, time_);
        Tell(PlayEvent::TimeShown{displayedTime_});
      }
      break;
    case PlayState::kIdle:
      counter_ = 0;
      break;
    case PlayState::kPlaying:
    case PlayState::kNextLevel:
      StepPlaying();
      break;
    case PlayState::kLevelCompleteTally:
      StepTally();
      break;
    case PlayState::kIntro:
      // The test is for equality, so the counter has to land exactly on this value.
      if (counter_ == kLevelNameAtUpdate) {
        On(PlayInput::Announce{});
        Tell(PlayEvent::ShadowFaded{});
      }
      break;
    case PlayState::kIntroFading:
      // The counter has already moved above, so it runs at double speed in this state.
      counter_ += tickStep_;
      break;
    case PlayState::kLeavingForMap:
      if (counter_ == kLeaveForMapAtUpdate) {
        // Idle comes first, so that updates arriving while the screen leaves move nothing.
        Enter(PlayState::kIdle);
        Tell(PlayEvent::EffectSoundsFaded{});
        Tell(PlayEvent::ScreenLeft{Transition::kPlayToMap});
      }
      break;
    default:
      break;
  }
}

void PlaySession::StepPlaying() {
  // The label gets the time from before this update's step.
  Tell(PlayEvent::TimeShown{time_});
  if (counter_ % kSaveTimeEvery == 0) progress_.SetSavedLevelTime(time_);
  if (showPartnersCountdown_ > 0) --showPartnersCountdown_;
  // A clock at 0 stays there, which also keeps a simple-mode clock from starting again.
  if (time_ > 0 && !timerFrozen_) time_ += timeStep_;
  // The clock has run out: once per level, for a level still under way.
  if (time_ <= 0 && progress_.LevelInProgress()) {
    // Set before the event goes out, so a board check that follows can no longer count as a win.
    // Clearing the level in progress is what makes this branch run once.
    timeUp_ = true;
    progress_.ClearLevelInProgressAndSave();
    Tell(PlayEvent::TimeRanOut{});
  }
}

void PlaySession::On(const PlayInput::Announce& /*input*/) {
  // The fill of the time label while the tiles appear starts from this 0.
  displayedTime_ = 0;
  Enter(PlayState::kLevelName);
  Tell(PlayEvent::LevelAnnounced{});
}

void PlaySession::On(const PlayInput::LevelNameClosed& /*input*/) {
  counter_ = 0;
  Enter(PlayState::kTilesAppear);
  Tell(PlayEvent::TilesAppearing{});
}

void PlaySession::On(const PlayInput::TilesAppeared& /*input*/) {
  progress_.MarkGameInProgress();
  Enter(PlayState::kPlaying);
  counter_ = 0;
}

// --- The level's end.

void PlaySession::On(const PlayInput::BoardChecked& input) {
  // Once the clock has run out the level is lost, whatever the board shows: the lose
  // dialog follows, and a last pair cleared meanwhile must not also count as a win.
  if (levelCleared_ || timeUp_) return;
  if (input.cleared) {
    // The clock stops at the clearing, since the time bonus is worked out from it only after the
    // picture has gone.
    timerFrozen_ = true;
    ClearLevel();
    return;
  }
  if (input.pairAvailable) return;
  // The cue plays even when the player has turned the question off.
  Tell(PlayEvent::CuePlayed{"nomoremoves"});
  On(PlayInput::OnePairLeftWanted{});
}

void PlaySession::On(const PlayInput::BoardClearedByKey& /*input*/) {
  timerFrozen_ = true;
  ClearLevel();
}

// The freeze flag is left as it is here, so a running clock goes on until the picture has
// finished.
void PlaySession::On(const PlayInput::LevelCleared& /*input*/) { ClearLevel(); }

void PlaySession::ClearLevel() {
  // Several inputs can lead here; the guard adds the level score to the game score once, and never
  // after the time has run out.
  if (levelCleared_ || timeUp_) return;
  levelCleared_ = true;
  records_.AddGameScore(records_.LevelScore());
  progress_.ClearLevelInProgressAndSave();
  progress_.Save();
  // The order moves on now, but the result is kept until the level-complete dialog is answered; 2
  // also marks the campaign as complete in that dialog.
  advanceResult_ = progress_.AdvanceLevel();
  Tell(PlayEvent::BoardCleared{});
}

void PlaySession::On(const PlayInput::NoMoreMoves& /*input*/) {
  progress_.ClearLevelInProgressAndSave();
  // The answer to this message's id leads on to the lose dialog.
  ShowFlyMessage("NoMoreMoves", DialogId::kPlayFlyMessage);
}

void PlaySession::ShowFlyMessage(const char* key, int dialogId) { Tell(PlayEvent::FlyMessageShown{key, dialogId}); }

void PlaySession::On(const PlayInput::PictureFinished& input) {
  if (input.picture == BigPicture::kTimeIsOver) {
    On(PlayInput::LoseWanted{});
    return;
  }
  Tell(PlayEvent::ShadowFaded{});
  Tell(PlayEvent::TallyStarted{TimeBonusNow()});
  Enter(PlayState::kLevelCompleteTally);
  // Only this copy drains during the tally; the clock keeps its value for the bonus and the best
  // time.
  displayedTime_ = time_;
  counter_ = 0;
}

void PlaySession::StepTally() {
  // The counter also runs while the label drains, so the wait below is measured from the end of
  // the picture, not from the end of the draining.
  if (displayedTime_ > 0) {
    displayedTime_ = std::max(displayedTime_ - kTallyDrainStep, 0);
    Tell(PlayEvent::TimeShown{displayedTime_});
    return;
  }
  // A bonus layout still dropping onto the board is part of the level: the tally waits for it.
  if (tallyDone_ || counter_ < kTallyWaitUpdates || addLayoutRunning_) return;
  // The state stays at tally while the dialog is open, so this flag keeps the next updates from
  // opening it again.
  tallyDone_ = true;
  levelResult_[3] = records_.LevelScore();
  levelResult_[4] = TimeBonusNow();
  // Must come before the clock is set to 0, because the record takes its best time from it.
  if (!level_.adventure) RecordSimpleLevel(levelResult_[4]);
  time_ = 0;
  Tell(PlayEvent::ShadowRaised{kTallyShadowAlpha});
  Tell(PlayEvent::TipClosed{});
  Tell(PlayEvent::LevelCompleteDialogOpened{levelResult_, advanceResult_ == 2});
}

void PlaySession::RecordSimpleLevel(int timeBonus) {
  LevelRecord* record = records_.FindLevelRecord(level_.globalLevelIndex);
  if (!record) return;
  // 0 stands for no time yet. With a best time of 9000, a run of 8000 replaces it and one of 9500
  // does not.
  if (record->bestTime == 0 || record->bestTime > time_) record->bestTime = time_;
  const int score = levelResult_[3] + timeBonus;
  if (record->bestScore == 0 || record->bestScore < score) record->bestScore = score;
  // The flag lets a level unlock others only once, however often it is played fast later.
  if (!record->flag && PlayScoring::IsFastTime(level_.minutes, record->bestTime)) {
    record->flag = true;
    // Adding records may move the list: the record is not touched after this.
    records_.UnlockLevels(2, level_.totalLevels);
  }
  progress_.Save();
}

void PlaySession::On(const PlayInput::LoseWanted& /*input*/) {
  // Gives back the hold of a help page that is closed with the next event.
  ReleasePauseHold();
  Tell(PlayEvent::HelpPageClosed{});
  // A new board sends this level to the end of the order, so it is offered only in adventure and
  // not on the stage's last level.
  Tell(PlayEvent::LoseDialogOpened{level_.adventure && !progress_.IsLastLevelOfStage()});
}

// --- The answers.

void PlaySession::On(const PlayInput::DialogAnswered& input) {
  switch (input.dialogId) {
    case DialogId::kPlayFlyMessage:
      On(PlayInput::LoseWanted{});
      break;
    case kTryMoreAnswerId:
      ShowFlyMessage("TryMore", DialogId::kPlayFlyMessageOther);
      break;
    case kQuietAnswerId:
      // Ignored completely, whereas an unknown id still closes the tip.
      break;
    case DialogId::kLevelComplete:
      OnLevelCompleteAnswered();
      break;
    case DialogId::kPlayFlyMessageOther:
      counter_ = 0;
      Tell(PlayEvent::ShadowFaded{});
      Enter(PlayState::kLeavingForMap);
      break;
    case DialogId::kInGameMenu:
      // An answer arriving this way carries no destination, so only the replay button has a
      // further effect.
      On(PlayInput::MenuClosed{input.buttonId, MenuExit::kStay});
      break;
    case DialogId::kOnePairLeft:
      // Without the box's value the player's earlier choice stays as it was.
      On(PlayInput::OnePairLeftClosed{});
      break;
    case DialogId::kPause:
      On(PlayInput::PauseAsked{false});
      break;
    case DialogId::kHighScores:
      counter_ = 0;
      Tell(PlayEvent::ShadowFaded{});
      LeaveFor(Transition::kPlayToMain);
      break;
    case DialogId::kLose:
      OnLoseAnswered(input.buttonId);
      break;
    case DialogId::kHelp:
      ReleasePauseHold();
      break;
    case DialogId::kLevelName:
      On(PlayInput::LevelNameClosed{});
      break;
    case DialogId::kGameOver:
      OnHighScoreEntry();
      break;
    default:
      Tell(PlayEvent::TipClosed{});
      break;
  }
}

void PlaySession::OnLevelCompleteAnswered() {
  Tell(PlayEvent::EffectSoundsFaded{});
  counter_ = 0;
  tallyDone_ = false;
  if (!level_.adventure) {
    Tell(PlayEvent::DialogClosed{DialogId::kLevelComplete});
    LeaveFor(Transition::kPlayToSimple);
    return;
  }
  switch (advanceResult_) {
    case 0:
      Tell(PlayEvent::ShadowFaded{});
      // The screen does not leave yet: the counter, set to 0 above, first has to reach the map
      // delay in the updates.
      Enter(PlayState::kLeavingForMap);
      Tell(PlayEvent::CuePlayed{"StageComplete"});
      break;
    case 1:
      Enter(PlayState::kNextLevel);
      Tell(PlayEvent::ShadowFaded{});
      Tell(PlayEvent::LevelStartAsked{});
      // The start may have failed, or a mini-game's intro may be fading in; in the second case the
      // announcement comes after its pages.
      if (!leaveForMenu_ && state_ != PlayState::kIntroFading) On(PlayInput::Announce{});
      break;
    default: {
      ++level_.globalLevelIndex;
      progress_.ClearGameInProgress();
      const int rank = records_.EnterHighScoreTable();
      progress_.Save();
      counter_ = 0;
      Tell(PlayEvent::ShadowFaded{});
      Tell(PlayEvent::HighScoreFlagSet{rank != -1});
      LeaveFor(Transition::kPlayToGameOver);
      // Has to follow LeaveFor, which sets the state to idle.
      Enter(PlayState::kCampaignOver);
      break;
    }
  }
}

void PlaySession::OnLoseAnswered(int buttonId) {
  switch (buttonId) {
    case kLoseNewBoardButtonId:
      // Done before the start is asked for, so that the progress already names another level; the
      // rest is the same as a replay.
      progress_.PostponeCurrentLevel();
      [[fallthrough]];
    case kLoseReplayButtonId:
      progress_.Save();
      Tell(PlayEvent::LevelStartAsked{});
      if (!leaveForMenu_) On(PlayInput::Announce{});
      break;
    case kLoseMainMenuButtonId:
      progress_.Save();
      LeaveFor(Transition::kPlayToMain);
      break;
    default:
      break;
  }
  // Reached for every button, so an unknown one still clears the veil.
  Tell(PlayEvent::ShadowFaded{});
}

void PlaySession::On(const PlayInput::MenuClosed& input) {
  Tell(PlayEvent::MenuLeft{});
  // Returns the hold taken when the menu opened; a replay below could not run its updates
  // otherwise.
  ReleasePauseHold();
  Tell(PlayEvent::BoardFaded{false});
  Tell(PlayEvent::ShadowFaded{});
  if (input.exit == MenuExit::kMainMenu) {
    LeaveFor(Transition::kPlayToMain);
  } else if (input.exit == MenuExit::kSimpleScreen) {
    LeaveFor(Transition::kPlayToSimple);
  }
  if (input.buttonId == kMenuReplayButtonId) {
    progress_.Save();
    Tell(PlayEvent::LevelStartAsked{});
    if (!leaveForMenu_) On(PlayInput::Announce{});
  }
}

void PlaySession::On(const PlayInput::OnePairLeftClosed& input) {
  if (input.turnedOff) progress_.TurnOnePairLeftOff(*input.turnedOff);
  ReleasePauseHold();
}

void PlaySession::OnHighScoreEntry() {
  const int rank = records_.EnterHighScoreTable();
  counter_ = 0;
  Tell(PlayEvent::ShadowFaded{});
  if (rank == -1) {
    LeaveFor(Transition::kPlayToMain);
    return;
  }
  // The session stays on this screen: the answer to the table's dialog is what leaves for the main
  // menu.
  Tell(PlayEvent::HighScoresOpened{rank});
}

void PlaySession::LeaveFor(int transition) {
  // Stops the level before the sink hears of the exit. Callers that need another final state set
  // it afterwards.
  Enter(PlayState::kIdle);
  counter_ = 0;
  Tell(PlayEvent::ScreenLeft{transition});
}

// --- What holds the board.

void PlaySession::On(const PlayInput::PauseAsked& input) {
  if (input.paused) {
    // Another reason already holds the board (a help page, a dialog): it keeps it.
    if (pauseCount_ > 0) return;
    Tell(PlayEvent::BoardFaded{true});
    // The updates already stand still through the pause count; the flag marks the clock itself as
    // stopped.
    timerFrozen_ = true;
    Tell(PlayEvent::ShadowRaised{kPauseShadowAlpha});
    ++pauseCount_;
    Tell(PlayEvent::PauseDialogOpened{});
    return;
  }
  // A second resume has no hold to give back and must not fade anything.
  if (pauseCount_ == 0) return;
  Tell(PlayEvent::BoardFaded{false});
  // A cleared level's clock stays where the clearing stopped it: the time bonus counts it.
  timerFrozen_ = levelCleared_;
  Tell(PlayEvent::ShadowFaded{});
  --pauseCount_;
}

// The menu takes over an open help page's hold on the board.
void PlaySession::On(const PlayInput::MenuOpened& /*input*/) {
  // Releasing first keeps the count at one hold: with a help page open it goes 1, 0, 1, and
  // without one 0, 0, 1.
  ReleasePauseHold();
  Tell(PlayEvent::HelpPageClosed{});
  Tell(PlayEvent::ShadowRaised{kMessageShadowAlpha});
  ++pauseCount_;
  Tell(PlayEvent::BoardFaded{true});
}

// The answer to the help dialog gives this hold back.
void PlaySession::On(const PlayInput::HelpPageOpened& /*input*/) { ++pauseCount_; }

void PlaySession::On(const PlayInput::OnePairLeftOpened& /*input*/) { ++pauseCount_; }

void PlaySession::On(const PlayInput::NoticeShown& /*input*/) { ++pauseCount_; }

void PlaySession::On(const PlayInput::NoticeAnswered& /*input*/) { ReleasePauseHold(); }

void PlaySession::On(const PlayInput::OnePairLeftWanted& /*input*/) {
  // The board is not held yet; that happens when the screen reports the question as opened.
  if (!progress_.OnePairLeftTurnedOff()) Tell(PlayEvent::OnePairLeftAsked{});
}

void PlaySession::ReleasePauseHold() {
  // Holds add up: a notice over a pause makes 2, and one answer leaves 1, so the board stays
  // still. A release without a hold changes nothing.
  if (pauseCount_ > 0) --pauseCount_;
}

// --- The score.

void PlaySession::On(const PlayInput::PairRemoved& input) {
  // A tile without a tileset entry scores nothing: its undo takes nothing back either.
  pairScore_ = input.group ? PlayScoring::GroupBonus(level_.bonuses, *input.group) : 0;
  Tell(PlayEvent::CuePlayed{"RemoveColl"});
  // Both tiles pay: with a group bonus of 10 the score grows by 20, while the event carries 10.
  records_.AddLevelScore(2 * pairScore_);
  progress_.Save();
  Tell(PlayEvent::PairScored{pairScore_});
}

void PlaySession::On(const PlayInput::CollectionRemoved& input) {
  pairScore_ = level_.bonuses.simplePair;
  Tell(PlayEvent::CuePlayed{"RemoveColl"});
  const int amount = PlayScoring::CollectionTileAmount(level_.bonuses, input.tileCount);
  // With a simple bonus of 10, 6 tiles show 30 each and the level score grows by 180.
  records_.AddLevelScore(amount * input.tileCount);
  progress_.Save();
  Tell(PlayEvent::CollectionScored{amount});
}

void PlaySession::On(const PlayInput::ComboBonus& /*input*/) {
  Tell(PlayEvent::ComboScored{});
  records_.AddLevelScore(kComboBonus);
}

void PlaySession::On(const PlayInput::Undone& input) {
  records_.AddLevelScore(-PlayScoring::UndoPenalty(level_.bonuses, input.gameType, input.groups, input.recordCount));
  progress_.Save();
}

void PlaySession::On(const PlayInput::PickupTaken& input) {
  // Every pickup counts as found, including those that give no score.
  ++levelResult_[1];
  if (!input.scores) return;
  levelResult_[2] += input.score;
  records_.AddLevelScore(input.score);
  progress_.Save();
}

void PlaySession::On(const PlayInput::RazletScored& input) {
  pairScore_ = PlayScoring::GroupBonus(level_.bonuses, input.group);
  records_.AddLevelScore(pairScore_);
  // Keeps the result's level score current; the tally sets it again before the dialog opens.
  levelResult_[3] = records_.LevelScore();
}

// --- The tools and the board's extras.

void PlaySession::On(const PlayInput::ToolSelected& input) {
  // StepPlaying counts this down, so it stands still while the board is held.
  if (input.mode == kInstantToolMode) showPartnersCountdown_ = kShowPartnersUpdates;
}

void PlaySession::On(const PlayInput::ToolCancelled& input) {
  if (input.mode == kInstantToolMode) showPartnersCountdown_ = 0;
}

// Until the landing is reported, the tally does not open the level-complete dialog.
void PlaySession::On(const PlayInput::AddLayoutStarted& /*input*/) { addLayoutRunning_ = true; }

void PlaySession::On(const PlayInput::AddLayoutLanded& /*input*/) { addLayoutRunning_ = false; }

// Deltas add up: an adventure step of -1 with a delta of 1 becomes 0 and the clock stands still.
void PlaySession::On(const PlayInput::TimeStepChanged& input) { timeStep_ += input.delta; }

void PlaySession::On(const PlayInput::StageSkipped& /*input*/) {
  // Starts the full delay before the map, whatever the counter had reached.
  counter_ = 0;
  Enter(PlayState::kLeavingForMap);
}

// --- Mini-games.

void PlaySession::On(const PlayInput::PagesFinished& input) {
  if (!input.miniGame) {
    On(PlayInput::Announce{});
    return;
  }
  if (input.dimmed) {
    // The mini-game waits here until the dimming is reported as finished.
    Enter(PlayState::kDimmingForGame);
    Tell(PlayEvent::MiniGameDimming{});
    return;
  }
  Enter(PlayState::kMiniGameRunning);
  Tell(PlayEvent::MiniGameStarted{false});
}

void PlaySession::On(const PlayInput::IntroFaded& /*input*/) {
  // A report that comes in any other state is dropped, so it cannot pull a running level back to
  // the pages.
  if (state_ != PlayState::kIntroFading) return;
  counter_ = 0;
  Enter(PlayState::kIntroPages);
  Tell(PlayEvent::IntroPagesShown{});
}

void PlaySession::On(const PlayInput::DimmingFinished& /*input*/) {
  // One input serves three steps told apart by the state: before the game it starts the game,
  // after it the first report clears the dimming and the second brings the board back.
  switch (state_) {
    case PlayState::kDimmingForGame:
      Enter(PlayState::kMiniGameRunning);
      Tell(PlayEvent::MiniGameStarted{true});
      break;
    case PlayState::kDimmingAfterGame:
      Tell(PlayEvent::DimmingCleared{});
      Enter(PlayState::kBoardReturning);
      break;
    case PlayState::kBoardReturning:
      Tell(PlayEvent::BoardReturned{});
      // Played out or skipped, the level comes next.
      On(PlayInput::Announce{});
      break;
    default:
      break;
  }
}

void PlaySession::On(const PlayInput::MiniGameEnded& input) {
  if (input.dimmed) {
    // The level is announced only after two more dimming reports; without dimming it is announced
    // at once.
    Enter(PlayState::kDimmingAfterGame);
    Tell(PlayEvent::MiniGameEnded{true});
    return;
  }
  Tell(PlayEvent::MiniGameEnded{false});
  // Played out or skipped, the level comes next.
  On(PlayInput::Announce{});
}

}  // namespace Lumo
